/*
 * Lists and deletes sub-folders on disk through the error-code forms of std::filesystem, so a
 * missing folder or a failed delete ends in an empty list or false. LRUManager takes a name from
 * SubfoldersByAge and hands it to DeleteChild.
 */
#include "assets/CacheFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/assets/BundleCache.h"
#include "services/Debug.h"

namespace fs = std::filesystem;

namespace CacheFolders {

std::string Root() { return engine::Engine::get().service<engine::BundleCache>().root().string(); }

std::vector<std::string> SubfoldersByAge(const std::string &dir) {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        // symlink_status looks at the link itself, so a link to a folder is skipped.
        if (!fs::is_directory(it->symlink_status(sec))) continue;
        auto time = fs::last_write_time(it->path(), sec);
        if (sec) continue;
        found.emplace_back(time, it->path().filename().string());
    }
    // Pairs compare by time first, then by name, so folders with equal times still come in a fixed
    // order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto &f : found) names.push_back(std::move(f.second));
    return names;
}

bool DeleteChild(const std::string &dir, const std::string &name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    // Resolves links and a trailing slash in dir, which the parent comparison below relies on.
    fs::path root = fs::canonical(dir, ec);
    if (ec) return false;
    fs::path target = root / name;
    auto st = fs::symlink_status(target, ec);
    if (ec || !fs::is_directory(st) || target.parent_path() != root) return false;
    fs::remove_all(target, ec);
    if (ec) {
        Debug::LogErrorOnProd("Could not delete " + target.string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace CacheFolders
