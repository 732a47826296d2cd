#include "services/BuiltInText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace {
bool safeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    for (const auto &part : fs::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}
} // namespace

std::optional<std::string> loadBuiltInText(std::string_view path) {
    if (!safeRelative(path)) return std::nullopt;
    fs::path base = fs::path(engine::Engine::get().contentDir()) / "resources";
    for (const char *ext : {".json", ".txt", ""}) {
        fs::path p = base / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}
