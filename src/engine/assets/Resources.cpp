/*
 * Finds built-in resources on disk, turns them into typed assets and keeps one shared copy for
 * each type and path. Both the blocking and the background route go through loadFile, which checks
 * the path, picks a file by the type's extensions and builds the asset. Background results wait in
 * their futures until poll moves them into loaded_. That map has no lock, so workers must not
 * touch it.
 */
#include "engine/assets/Resources.h"
#include "engine/ParseJson.h"

#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileSize = 256ull * 1024 * 1024;

// Paths reach here from downloaded templates: they must stay inside the resource folder.
bool insideFolder(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Whole components are compared, so "UI/../x" is refused while "a..b/x" passes.
    for (const auto &part : fs::path(std::string(path)))
        if (part == ".." || part == ".") return false;
    return true;
}

// The order is a preference: loadFile takes the first extension that exists, so "a.txt" hides
// "a.json" for a TextAsset. A type not listed here gets no extensions and therefore finds no file.
std::vector<const char *> extensionsOf(std::string_view type) {
    if (type == TextAsset::kAssetType) return {".txt", ".json", ".xml", ".html", ".htm", ".csv", ".bytes"};
    if (type == JsonAsset::kAssetType || type == Prefab::kAssetType) return {".json"};
    if (type == Sprite::kAssetType) return {".png"};
    if (type == AudioClip::kAssetType) return {".wav", ".ogg"};
    if (type == FontAsset::kAssetType) return {".ttf", ".otf"};
    return {};
}

bool readAll(const fs::path &p, std::vector<std::uint8_t> &out, std::string &why) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    if (ec || size > kMaxFileSize) {
        why = p.string() + ": unreadable or too large";
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        why = p.string() + ": read failed";
        return false;
    }
    return true;
}

// Runs on worker threads too: touches nothing but the file system.
std::shared_ptr<Asset> loadFile(const fs::path &root, const std::string &path, const std::string &type,
                                std::string &why) {
    if (!insideFolder(path)) {
        why = "resource path '" + path + "' leaves the resource folder";
        return nullptr;
    }
    fs::path file;
    for (const char *ext : extensionsOf(type)) {
        std::error_code ec;
        // The extension is appended, not swapped in: "icon.v2" as a Sprite looks for
        // "icon.v2.png".
        fs::path p = root / (path + ext);
        if (fs::is_regular_file(p, ec)) {
            file = p;
            break;
        }
    }
    // A missing file is no error: why stays empty, so the callers return null without a log line.
    if (file.empty()) return nullptr;
    std::string name = fs::path(path).filename().string();
    std::vector<std::uint8_t> bytes;
    if (!readAll(file, bytes, why)) return nullptr;
    if (type == TextAsset::kAssetType) return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
    if (type == JsonAsset::kAssetType) {
        auto j = parseJson<nlohmann::json>(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
        if (j.is_discarded() || !j.is_object()) {
            why = file.string() + ": not a JSON object";
            return nullptr;
        }
        return std::make_shared<JsonAsset>(name, std::move(j));
    }
    if (type == Prefab::kAssetType)
        return Prefab::parse(name, std::string(bytes.begin(), bytes.end()), file.string(), {}, &why);
    if (type == Sprite::kAssetType) {
        // Just the PNG header is checked here and the pixels wait for their first use, whereas a
        // clip below is decoded at once.
        auto tex = Texture::fromPng(name, std::move(bytes), &why);
        return tex ? std::make_shared<Sprite>(name, std::move(tex)) : nullptr;
    }
    if (type == AudioClip::kAssetType) return AudioClip::fromMemory(name, std::move(bytes), true, &why);
    if (type == FontAsset::kAssetType) return std::make_shared<FontAsset>(name, std::move(bytes));
    return nullptr;
}

} // namespace

// Without a current engine the root falls back to "./resources" and no hook is set, so poll must
// then be called by hand for loadAsync to finish. A resolver already installed in the engine is
// left in place.
Resources::Resources() : alive_(std::make_shared<bool>(true)) {
    engine_ = Engine::current();
    root_ = fs::path(engine_ ? engine_->contentDir() : std::string(".")) / "resources";
    if (engine_) {
        hook_ = engine_->addFrameHook(FramePhase::EarlyUpdate, [this] { poll(); });
        if (!engine_->defaultAssetResolver()) engine_->setDefaultAssetResolver(resolver());
    }
}

Resources::~Resources() {
    if (engine_ && hook_ >= 0) engine_->removeFrameHook(hook_);
    // Callers may still share these requests, so clearing pending_ alone need not wait for their
    // workers.
    for (auto &r : pending_)
        if (r->loading_.valid()) r->loading_.wait();
}

std::shared_ptr<Asset> Resources::cached(std::string_view type, std::string_view path) const {
    auto it = loaded_.find(std::make_pair(std::string(type), std::string(path)));
    return it == loaded_.end() ? nullptr : it->second;
}

// Failures are not remembered, so a repeated call searches the disk and may warn again.
std::shared_ptr<Asset> Resources::load(std::string_view path, std::string_view type) {
    if (auto a = cached(type, path)) return a;
    std::string why;
    auto asset = loadFile(root_, std::string(path), std::string(type), why);
    if (asset) loaded_[{std::string(type), std::string(path)}] = asset;
    else if (!why.empty()) Log::warning("resources: " + why);
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(std::string path, std::string type) {
    auto r = std::make_shared<ResourceRequest>();
    r->path_ = std::move(path);
    r->type_ = std::move(type);
    // A cached asset starts no worker and leaves loading_ invalid; the request still completes in
    // poll, so it is never done on return.
    if (!cached(r->type_, r->path_))
        r->loading_ = std::async(std::launch::async, [root = root_, p = r->path_, t = r->type_]() {
            std::string why;
            auto a = loadFile(root, p, t, why);
            if (!a && !why.empty()) Log::warning("resources: " + why);
            return a;
        });
    pending_.push_back(r);
    return r;
}

void Resources::poll() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto &r = **it;
        if (r.loading_.valid() &&
            r.loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        auto key = std::make_pair(r.type_, r.path_);
        // A load of the same path may have finished first; keep one asset per path.
        if (auto a = cached(r.type_, r.path_)) {
            r.asset_ = a;
            // Two requests for one path made before either finishes both read the file; the later
            // result is thrown away here.
            if (r.loading_.valid()) r.loading_.get();
        } else if (r.loading_.valid()) {
            r.asset_ = r.loading_.get();
            if (r.asset_) loaded_[key] = r.asset_;
        }
        r.done_ = true;
        it = pending_.erase(it);
    }
}

std::size_t Resources::releaseUnused() {
    std::size_t dropped = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // A count of 1 is the map's own reference. A ResourceRequest that is still held counts as
        // an owner through asset_.
        if (it->second.use_count() == 1) {
            it = loaded_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

AssetResolver Resources::resolver() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        // The engine may keep this function longer than this object lives; once alive_ is gone,
        // the captured this must not be used.
        if (alive.expired()) return nullptr;
        return load(name, type);
    };
}

} // namespace engine
