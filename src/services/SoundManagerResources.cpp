#include "services/SoundManagerResources.h"

#include <filesystem>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace soundresources {

namespace {
std::filesystem::path resourceRoot() { return std::filesystem::path(engine::Engine::get().contentDir()) / "resources"; }

// Names reach here from downloaded templates: a path must stay inside the resource folder.
bool insideFolder(const std::string &path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    for (const auto &part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> findFile(const std::string &path, std::initializer_list<const char *> exts) {
    if (!insideFolder(path)) return std::nullopt;
    for (const char *ext : exts) {
        std::filesystem::path p = resourceRoot() / (path + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

class FileClipLoad : public ClipLoad {
public:
    FileClipLoad(std::shared_ptr<engine::AudioClip> clip) : clip_(std::move(clip)), frame_(engine::Time::frameCount()) {}
    bool isDone() const override { return engine::Time::frameCount() > frame_; }
    std::shared_ptr<engine::AudioClip> clip() const override { return isDone() ? clip_ : nullptr; }

private:
    std::shared_ptr<engine::AudioClip> clip_;
    long long frame_;
};
} // namespace

std::shared_ptr<engine::AudioClip> loadClip(const std::string &path) {
    // One clip per resource while anything holds it, as every named play looks its clip up.
    static std::unordered_map<std::string, std::weak_ptr<engine::AudioClip>> loaded;
    auto key = engine::Engine::get().contentDir() + '\n' + path;
    if (auto it = loaded.find(key); it != loaded.end())
        if (auto clip = it->second.lock()) return clip;
    auto file = findFile(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    auto clip = engine::AudioClip::fromFile(file->stem().string(), file->string());
    if (clip) loaded[key] = clip;
    return clip;
}

std::shared_ptr<ClipLoad> loadClipAsync(const std::string &path) {
    return std::make_shared<FileClipLoad>(loadClip(path));
}

} // namespace soundresources
