#pragma once
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace engine {

// An asynchronous load of a built-in resource; asset() is null until done, and when nothing
// was found.
class ResourceRequest : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    const std::shared_ptr<Asset> &asset() const { return asset_; }
    template <class T> std::shared_ptr<T> asset() const { return std::dynamic_pointer_cast<T>(asset_); }
    const std::string &path() const { return path_; }

private:
    friend class Resources;
    std::string path_, type_;
    std::shared_ptr<Asset> asset_;
    std::future<std::shared_ptr<Asset>> loading_;
    bool done_ = false;
};

// The app's built-in resources under <content>/resources, loaded by path without extension
// ("SoundManager/Sounds/spin" finds spin.wav or spin.ogg): texts (TextAsset: .txt, .json, .xml,
// .html, .htm, .csv, .bytes), JSON objects (Json: .json), sprites (Sprite: .png, the whole
// image), clips (AudioClip: .wav, .ogg), fonts (Font: .ttf, .otf) and templates (Template: .json). A loaded asset is kept
// until releaseUnused finds nothing else holding it. Paths that would leave the folder load
// nothing. Created with the engine's default asset resolver, so tree files can name them.
class Resources : public Service {
public:
    Resources();
    ~Resources() override;

    const std::filesystem::path &root() const { return root_; }

    std::shared_ptr<Asset> load(std::string_view path, std::string_view type);
    template <class T> std::shared_ptr<T> load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(load(path, T::kAssetType));
    }
    // Read and decoded on a worker thread; done at the start of a later frame.
    std::shared_ptr<ResourceRequest> loadAsync(std::string path, std::string type);
    template <class T> std::shared_ptr<ResourceRequest> loadAsync(std::string path) {
        return loadAsync(std::move(path), std::string(T::kAssetType));
    }

    // Drops the loaded assets that nothing outside holds; the number dropped.
    std::size_t releaseUnused();
    std::size_t loadedCount() const { return loaded_.size(); }

    // Resolves (type, path) against the resources, for tree files.
    AssetResolver resolver();

    void poll();

private:
    std::shared_ptr<Asset> cached(std::string_view type, std::string_view path) const;

    std::filesystem::path root_;
    Engine *engine_ = nullptr;
    int hook_ = -1;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>, std::less<>> loaded_;
    std::vector<std::shared_ptr<ResourceRequest>> pending_;
    std::shared_ptr<bool> alive_;
};

} // namespace engine
