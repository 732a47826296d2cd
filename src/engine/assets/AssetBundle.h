#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/assets/Sprite.h"

namespace engine {


// An asset bundle: a zip file whose index.json lists its assets.
//
//   {"format": 1, "name": "roulette",
//    "assets": [
//      {"type": "Template",    "name": "Game",  "file": "templates/Game.json"},
//      {"type": "Sprite",      "name": "logo",  "file": "sprites/logo.png",
//       "pivot": [0.5, 0.5], "rect": [x, y, w, h], "pixelsPerUnit": 100},
//      {"type": "SpriteSheet", "name": "cards", "file": "sprites/cards.png",
//       "sprites": [{"name": "ace", "rect": [0, 0, 64, 96], "pivot": [0.5, 0.5]}, ...]},
//      {"type": "AudioClip",   "name": "spin",  "file": "audio/spin.wav"},
//      {"type": "TextAsset",   "name": "rules", "file": "text/rules.html"}]}
//
// Rects are in texture pixels from the top-left corner (the whole image when absent); pivots are
// normalised, (0, 0) at the bottom-left (the centre when absent); a sprite's "border" gives its
// nine-slice borders in pixels [left, bottom, right, top]. The sprites of a sheet load as
// Sprite assets by their own names. Where two assets of one type share a name, the first listed
// wins. Files are read only when an asset is loaded; PNGs are decoded only when a texture's
// pixels are asked for.
class AssetBundle {
public:
    struct SpriteInfo {
        std::string name;
        bool hasRect = false;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.f;
        Sprite::Border border;
    };
    struct Entry {
        std::string type;   // Template, Sprite, SpriteSheet, AudioClip, TextAsset
        std::string name;
        std::string file;
        SpriteInfo sprite;               // Sprite
        std::vector<SpriteInfo> sprites; // SpriteSheet
    };

    // Null (with *error set) when the file is no zip, has no index.json, its index does not hold
    // together (unknown types, missing files, malformed rects), or its files inflate to more than
    // the engine's limits allow.
    static std::shared_ptr<AssetBundle> openFile(const std::string &path, std::string *error = nullptr);
    static std::shared_ptr<AssetBundle> openMemory(std::vector<std::uint8_t> bytes, std::string *error = nullptr);
    ~AssetBundle();

    // Inflates every file of the bundle: false (with *error set) at the first whose data or size
    // does not match what the zip says of it.
    bool verify(std::string *error = nullptr) const;

    const std::string &name() const { return name_; }
    const std::string &source() const { return source_; }
    // False after unload.
    bool isLoaded() const { return content_ != nullptr; }
    const std::vector<Entry> &entries() const { return entries_; }
    bool contains(std::string_view type, std::string_view name) const;

    // Assets by type name (T::kAssetType) and name; null when absent or when it does not load
    // (the reason is logged and put in *error). Loading an asset twice gives the same object
    // while it is still held somewhere.
    std::shared_ptr<Asset> load(std::string_view type, std::string_view name, std::string *error = nullptr);
    std::vector<std::shared_ptr<Asset>> loadAll(std::string_view type);
    template <class T> std::shared_ptr<T> load(std::string_view name, std::string *error = nullptr) {
        return std::dynamic_pointer_cast<T>(load(T::kAssetType, name, error));
    }
    template <class T> std::vector<std::shared_ptr<T>> loadAll() {
        std::vector<std::shared_ptr<T>> out;
        for (auto &a : loadAll(T::kAssetType))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    // The sprites of a sheet, in the order listed; empty when there is no such sheet.
    std::vector<std::shared_ptr<Sprite>> subSprites(std::string_view sheet);

    // Closes the bundle. Assets already loaded stay usable, and templates loaded from it can
    // still resolve the assets they name; nothing new loads through the bundle itself.
    void unload();

    // The bundles open now (not unloaded), in the order they were opened.
    static std::vector<std::shared_ptr<AssetBundle>> loadedBundles();

    // Resolves asset names against this bundle (for tree files).
    AssetResolver resolver();
    // The same, but it keeps the bundle's files open after unload for as long as it lives, as a
    // template loaded from the bundle does; for readers that load an asset only when asked.
    AssetResolver keepingResolver();

    struct Content;

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> open(std::shared_ptr<Content> content, std::string source,
                                             std::string *error);

    std::shared_ptr<Content> content_;
    std::string name_;
    std::string source_;
    std::vector<Entry> entries_;
};

} // namespace engine
