/*
 * Reads a PNG from the resources folder and wraps it in a sprite, going to the disk on each call.
 * The path is checked as text before any file access, and each failed step returns null.
 */
#include "services/BuiltInSprite.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"

namespace fs = std::filesystem;

std::shared_ptr<engine::Sprite> loadBuiltInSprite(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return nullptr;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto &part : fs::path(path))
        if (part == ".." || part == ".") return nullptr;
    fs::path file = fs::path(engine::Engine::get().contentDir()) / "resources" / (std::string(path) + ".png");
    std::error_code ec;
    // The error_code form returns false instead of throwing, and a directory is refused too.
    if (!fs::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = engine::Texture::fromPng(std::string(path), std::move(bytes));
    if (!texture) return nullptr;
    return std::make_shared<engine::Sprite>(std::string(path), texture);
}
