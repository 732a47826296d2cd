#pragma once
// A game's bundle folder (content/bundles/<name>/) read in place, without packing it: for the fuzz
// targets and benchmarks, which play a game's shipped templates. Header-only, as those programs don't
// link the tests' support library.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"

namespace bundlefolder {

inline std::string readFile(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The width and height a PNG's header gives, or zero for anything else.
inline engine::Rect pngRect(const std::filesystem::path &p) {
    std::array<unsigned char, 24> h{};
    std::ifstream in(p, std::ios::binary);
    if (!in.read(reinterpret_cast<char *>(h.data()), h.size()) || h[1] != 'P' || h[12] != 'I') return {};
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
    };
    return {0, 0, float(be32(16)), float(be32(20))};
}

namespace detail {
// One asset of the folder; templates resolve what they name through `nested`.
inline std::shared_ptr<engine::Asset> find(const std::filesystem::path &folder, std::string_view type,
                                           std::string_view name, const engine::AssetResolver &nested) {
    std::string n(name);
    if (type == engine::Prefab::kAssetType && std::filesystem::exists(folder / "templates" / (n + ".json")))
        return engine::Prefab::parse(n, readFile(folder / "templates" / (n + ".json")), n, nested);
    if (type == engine::TextAsset::kAssetType && std::filesystem::exists(folder / "text" / (n + ".json")))
        return std::make_shared<engine::TextAsset>(n, readFile(folder / "text" / (n + ".json")));
    bool sprite = type == engine::Sprite::kAssetType;
    if (sprite && std::filesystem::exists(folder / "sprites" / (n + ".png")))
        return std::make_shared<engine::Sprite>(n, nullptr, pngRect(folder / "sprites" / (n + ".png")));
    auto &fallback = engine::Engine::get().defaultAssetResolver();
    if (auto found = fallback ? fallback(type, name) : nullptr) return found;
    return sprite ? std::make_shared<engine::Sprite>(n, nullptr, engine::Rect{0, 0, 64, 64}) : nullptr;
}
} // namespace detail

// The folder's templates and text assets by name, its sprites at their size but without pixels (no
// texture is decoded), and anything else from the running engine's default resolver. A sprite found
// nowhere (one of a sheet's) stands in at 64 x 64.
inline engine::AssetResolver resolver(std::filesystem::path folder) {
    return [folder](std::string_view type, std::string_view name) {
        return detail::find(folder, type, name, resolver(folder));
    };
}

// As resolver(), but each asset is read once and kept while the resolver lives: for programs that
// instantiate a game's templates again and again, whose templates name others (panels, popups)
// that would otherwise be read and parsed at every instantiation.
inline engine::AssetResolver keepingResolver(std::filesystem::path folder) {
    struct Kept {
        std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>> assets;
        engine::AssetResolver self;
    };
    auto kept = std::make_shared<Kept>();
    // The templates kept hold the lookup, which holds the store only weakly: no cycle.
    kept->self = [folder, weak = std::weak_ptr<Kept>(kept)](std::string_view type, std::string_view name) {
        auto k = weak.lock();
        if (!k) return std::shared_ptr<engine::Asset>();
        std::string key = std::string(type) + "/" + std::string(name);
        if (auto at = k->assets.find(key); at != k->assets.end()) return at->second;
        return k->assets[key] = detail::find(folder, type, name, k->self);
    };
    return [kept](std::string_view type, std::string_view name) { return kept->self(type, name); };
}

// Under dir: data/, and content/ with the shipped resources and splash scene and a scene "Game" that
// holds only a camera, where a game's template is played.
inline void makeStage(const std::filesystem::path &dir, const std::filesystem::path &shippedContent) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "content" / "scenes");
    fs::create_directories(dir / "data");
    std::error_code ec;
    fs::create_symlink(shippedContent / "resources", dir / "content/resources", ec);
    fs::copy_file(shippedContent / "scenes/0SplashScreen.json", dir / "content/scenes/0SplashScreen.json",
                  fs::copy_options::overwrite_existing, ec);
    std::ofstream(dir / "content/build-list.json") << R"(["0SplashScreen","Game"])";
    std::ofstream(dir / "content/scenes/Game.json")
        << R"({"objects":[{"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]}]})";
}

}  // namespace bundlefolder
