/*
 * Keeps downloaded asset bundles on disk, one folder for each combination of file name, cache name
 * and version. request opens a stored copy at once or starts a download to a temporary file; poll,
 * run by a frame hook, passes completed transfers to finish, which checks the file and renames it
 * into place. Failures end in fail, so a request always reaches its done state with either a
 * bundle or an error. verified_ remembers which folders had all their data checked, so that slow
 * pass is not repeated. Nothing here locks, so request and poll belong on the same thread.
 */
#include "engine/assets/BundleCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "engine/web/WebService.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Both prefixes start with a dot, which isValidFileName refuses, so temporary names cannot clash
// with a version's folder. They live in the cache root itself, so the later renames normally stay
// on one file system.
constexpr const char *kPartPrefix = ".part-";
constexpr const char *kStagePrefix = ".stage-";

// With no slash and no leading dot, an accepted name is always a single plain path component and
// never "..". The ranges are spelled out so that the result does not depend on the locale.
bool checkedChars(std::string_view s, std::size_t max, bool plus) {
    if (s.empty() || s.size() > max || s.front() == '.') return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-' || (plus && c == '+');
        if (!ok) return false;
    }
    return true;
}

// For messages: a refused name may hold anything.
std::string printable(std::string_view s) {
    std::string out;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters. A name of 300 characters is cut to 120 plus "...".
    for (char c : s.substr(0, 120)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (s.size() > 120) out += "...";
    return out;
}

// A cache name may hold any characters, so only this tag of sixteen hex digits goes into the
// folder name. Changing the calculation would leave every stored folder unfindable.
std::string tagOf(std::string_view cacheName) {
    std::uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (unsigned char c : cacheName) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The process id separates processes that share the cache folder, and the counter separates calls
// within one clock tick.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(now) + "-" + std::to_string(++counter);
}

bool startsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

// Stays at or below 0.999 until the bundle is really open, because checking and storing still
// follow the transfer. A failed request keeps the last value seen.
float BundleRequest::progress() const {
    if (done_) return bundle_ ? 1.f : lastProgress_;
    if (!web_) return 0.f;
    return std::min(web_->progress(), 0.999f);
}

// Without a current engine there is no frame hook, so poll is not run by itself, and the cache
// lies below the working directory.
BundleCache::BundleCache() {
    engine_ = Engine::current();
    std::string data = engine_ && !engine_->dataDir().empty() ? engine_->dataDir() : std::string(".");
    dataDir_ = data;
    root_ = dataDir_ / "bundle-cache";
    if (engine_) {
        // The web service's hook first, so a finished download is taken up in the same frame.
        engine_->service<WebService>();
        hook_ = engine_->addFrameHook(FramePhase::EarlyUpdate, [this] { poll(); });
    }
    std::string unsafe;
    if (!rootIsSafe(&unsafe)) {
        Log::error(unsafe);
        return;
    }
    // Temporary files of a run that ended mid-download.
    std::error_code ec;
    // A root that does not exist yet sets ec, and the loop is skipped.
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (startsWith(name, kPartPrefix) || startsWith(name, kStagePrefix)) fs::remove_all(it->path(), ec);
    }
}

BundleCache::~BundleCache() {
    // The hook calls into this object, so it has to go first.
    if (engine_ && hook_ >= 0) engine_->removeFrameHook(hook_);
    // The web service goes right after this and ends the transfers.
    for (auto &r : pending_) fail(*r, "bundle cache shut down");
}

// Resolves links in both paths and demands that the root lie strictly below the data folder. For
// data folder /d, a root at /d/bundle-cache gives "bundle-cache" and passes; a link to /x gives
// "../x" and is refused, as is any error while resolving. The answer can change while the program
// runs, so it is asked again before files are stored or removed.
bool BundleCache::rootIsSafe(std::string *error) const {
    std::error_code ec;
    fs::path data = fs::weakly_canonical(fs::absolute(dataDir_, ec), ec);
    fs::path real = ec ? fs::path() : fs::weakly_canonical(fs::absolute(root_, ec), ec);
    fs::path rel = ec ? fs::path() : real.lexically_relative(data);
    if (!ec && !rel.empty() && *rel.begin() != ".." && rel != ".") return true;
    if (error)
        *error = "bundle cache: refused the cache root " + root_.string() + ": it resolves to " + real.string() +
                 ", outside the data folder " + data.string();
    return false;
}

bool BundleCache::isValidFileName(std::string_view fileName) { return checkedChars(fileName, 96, false); }
bool BundleCache::isValidVersionId(std::string_view versionId) { return checkedChars(versionId, 128, true); }

// Gives for example "cards.zip.<tag>=1.2+3". Neither checked part can contain '=', so the version
// always starts after the only one. An empty result means refused, and callers must test for it
// before building a path.
std::string BundleCache::folderNameFor(std::string_view cacheName, std::string_view fileName,
                                       std::string_view versionId, std::string *error) {
    if (!isValidFileName(fileName)) {
        if (error)
            *error = "bundle cache: refused file name '" + printable(fileName) +
                     "' (letters, digits, '.', '_', '-' only, not starting with '.', at most 96)";
        return "";
    }
    if (!isValidVersionId(versionId)) {
        if (error)
            *error = "bundle cache: refused version id '" + printable(versionId) +
                     "' (letters, digits, '.', '_', '-', '+' only, not starting with '.', at most 128)";
        return "";
    }
    return std::string(fileName) + "." + tagOf(cacheName) + "=" + std::string(versionId);
}

// Tells only that the file is there. It is not opened, so request may still find it damaged and
// fetch it again.
bool BundleCache::isCached(std::string_view cacheName, std::string_view fileName, std::string_view versionId) const {
    std::string folder = folderNameFor(cacheName, fileName, versionId);
    if (folder.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(root_ / folder / kBundleFile, ec);
}

// Never returns null: the request comes back done, with a bundle or an error, or pending until a
// later poll. An expectedSize of 0 turns off the size comparison in finish.
std::shared_ptr<BundleRequest> BundleCache::request(const std::string &url, const std::string &cacheName,
                                                    const std::string &fileName, const std::string &versionId,
                                                    const WebHeaders &headers, std::uint64_t expectedSize) {
    auto r = std::shared_ptr<BundleRequest>(new BundleRequest());
    r->expectedSize_ = expectedSize;
    std::string error;
    r->folder_ = folderNameFor(cacheName, fileName, versionId, &error);
    if (r->folder_.empty() || !rootIsSafe(&error)) {
        fail(*r, error);
        return r;
    }
    fs::path folder = root_ / r->folder_;
    std::error_code ec;
    if (fs::is_regular_file(folder / kBundleFile, ec)) {
        std::string why;
        auto bundle = AssetBundle::openFile((folder / kBundleFile).string(), &why);
        // The first use of a folder inflates all its files; after that, opening the zip is enough.
        if (bundle && !verified_.count(r->folder_) && bundle->verify(&why)) verified_.insert(r->folder_);
        if (bundle && verified_.count(r->folder_)) {
            r->bundle_ = std::move(bundle);
            r->fromCache_ = true;
            r->webResult_ = WebResult::Success;
            r->done_ = true;
            return r;
        }
        // Closes the zip before its folder is deleted. If the removal fails the download still
        // goes ahead, since finish replaces an existing folder.
        bundle.reset();
        Log::warning("bundle cache: cached " + r->folder_ + " is damaged, dropping it and fetching it again: " + why);
        std::string dropError;
        if (!removeFolder(r->folder_, &dropError)) Log::warning(dropError);
    }
    fs::create_directories(root_, ec);
    if (ec) {
        fail(*r, "bundle cache: cannot create " + root_.string() + ": " + ec.message());
        return r;
    }
    r->part_ = root_ / (kPartPrefix + uniqueSuffix());
    r->web_ = WebRequest::get(url);
    for (auto &[name, value] : headers) r->web_->setRequestHeader(name, value);
    const EngineLimits &limits = currentLimits();
    r->web_->setTimeout(limits.downloadSeconds);
    r->web_->setLowSpeedLimit(limits.lowSpeedBytesPerSecond, limits.lowSpeedSeconds);
    r->web_->setDownloadFile(r->part_.string());
    r->web_->send();
    pending_.push_back(r);
    return r;
}

// Finished requests leave pending_ before any is processed, so none can be handled twice. The
// local list also keeps a request alive whose caller has already dropped it.
void BundleCache::poll() {
    if (pending_.empty()) return;
    std::vector<std::shared_ptr<BundleRequest>> finished;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->web_->isDone()) {
            finished.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            (*it)->lastProgress_ = std::min((*it)->web_->progress(), 0.999f);
            ++it;
        }
    }
    for (auto &r : finished) finish(*r);
}

// Ends a request and deletes its temporary file. A web result that finish has already set is kept,
// so a complete download that turns out to be no bundle has Success as its web result and still
// carries an error.
void BundleCache::fail(BundleRequest &r, std::string error) {
    std::error_code ec;
    if (!r.part_.empty()) fs::remove(r.part_, ec);
    r.error_ = std::move(error);
    if (r.webResult_ == WebResult::InProgress) r.webResult_ = WebResult::ConnectionError;
    r.done_ = true;
}

void BundleCache::finish(BundleRequest &r) {
    const WebRequest &web = *r.web_;
    r.webResult_ = web.result();
    r.status_ = web.responseCode();
    r.lastProgress_ = std::min(web.progress(), 0.999f);
    if (!web.succeeded()) {
        fail(r, web.error().empty() ? std::string(webResultName(web.result())) : web.error());
        return;
    }
    // Check the download before it may replace anything: complete, and a bundle.
    std::error_code ec;
    auto size = fs::file_size(r.part_, ec);
    // A negative content length means the server gave none, so then only the count of received
    // bytes is compared.
    if (ec || size != web.downloadedBytes() || (web.contentLength() >= 0 && size != std::uint64_t(web.contentLength()))) {
        fail(r, "bundle cache: download of " + r.folder_ + " is incomplete (" + std::to_string(ec ? 0 : size) +
                    " of " + std::to_string(web.contentLength()) + " bytes)");
        return;
    }
    if (r.expectedSize_ > 0 && size != r.expectedSize_) {
        std::string why = "bundle cache: download of " + r.folder_ + " has " + std::to_string(size) +
                          " bytes, the manifest says " + std::to_string(r.expectedSize_);
        Log::warning(why);
        fail(r, why);
        return;
    }
    std::string why;
    // Opened and fully verified under its temporary name, so a bad download leaves a stored copy
    // untouched.
    auto check = AssetBundle::openFile(r.part_.string(), &why);
    if (!check || !check->verify(&why)) {
        check.reset();
        Log::warning("bundle cache: downloaded " + r.folder_ + " is no readable bundle: " + why);
        fail(r, "bundle cache: downloaded " + r.folder_ + " is no readable bundle: " + why);
        return;
    }
    // Closes the file before it is moved.
    check.reset();
    if (!rootIsSafe(&why)) {
        fail(r, why);
        return;
    }
    fs::path folder = root_ / r.folder_;
    // Another request for the same version may have stored it meanwhile.
    if (verified_.count(r.folder_) && fs::is_regular_file(folder / kBundleFile, ec)) {
        // If the stored copy no longer opens, the code goes on and replaces it with this download.
        if (auto bundle = AssetBundle::openFile((folder / kBundleFile).string())) {
            fs::remove(r.part_, ec);
            r.part_.clear();
            r.bundle_ = std::move(bundle);
            r.done_ = true;
            return;
        }
    }
    // Stage the version's folder whole, then rename it into place in one step.
    fs::path stage = root_ / (kStagePrefix + uniqueSuffix());
    // Each step runs only if the one before it succeeded. The old folder has to go first because a
    // directory cannot be renamed onto one that is not empty.
    fs::create_directory(stage, ec);
    if (!ec) fs::rename(r.part_, stage / kBundleFile, ec);
    if (!ec && fs::exists(fs::symlink_status(folder))) fs::remove_all(folder, ec);   // an unreadable copy
    // The folder appears under its final name with the bundle already inside, so a run that ends
    // midway leaves no half-written version.
    if (!ec) fs::rename(stage, folder, ec);
    if (ec) {
        fs::remove_all(stage, ec);
        fail(r, "bundle cache: cannot store " + r.folder_ + ": " + ec.message());
        return;
    }
    r.part_.clear();
    // These same bytes just passed verify under the temporary name, so the next request need not
    // inflate them again.
    verified_.insert(r.folder_);
    r.bundle_ = AssetBundle::openFile((folder / kBundleFile).string(), &why);
    if (!r.bundle_) {
        fail(r, "bundle cache: stored " + r.folder_ + " does not open: " + why);
        return;
    }
    r.done_ = true;
}

// Lists stored versions with the oldest write time first and equal times ordered by name. Links
// and temporary files are left out because only real directories count. A refused root gives an
// empty list, just like an empty cache.
std::vector<BundleCache::Folder> BundleCache::folders() const {
    std::vector<Folder> out;
    if (!rootIsSafe()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!fs::is_directory(it->symlink_status(e2))) continue;
        std::string name = it->path().filename().string();
        if (startsWith(name, kStagePrefix)) continue;
        auto when = fs::last_write_time(it->path(), e2);
        if (e2) continue;
        out.push_back({std::move(name), when});
    }
    std::sort(out.begin(), out.end(), [](const Folder &a, const Folder &b) {
        return a.lastWrite != b.lastWrite ? a.lastWrite < b.lastWrite : a.name < b.name;
    });
    return out;
}

// Deletes one folder directly below the root and nothing else. Each check that fails returns false
// with a reason and leaves the disk unchanged.
bool BundleCache::removeFolder(std::string_view name, std::string *error) {
    auto refuse = [&](const std::string &why) {
        if (error) *error = "bundle cache: not removing '" + printable(name) + "': " + why;
        return false;
    };
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return refuse("not a plain folder name");
    std::string unsafe;
    if (!rootIsSafe(&unsafe)) return refuse(unsafe);
    std::error_code ec;
    // Unlike weakly_canonical, this fails when the root does not exist, in which case there is
    // nothing to remove.
    fs::path realRoot = fs::canonical(root_, ec);
    if (ec) return refuse("no cache root");
    fs::path target = realRoot / fs::path(std::string(name));
    if (target.parent_path() != realRoot) return refuse("not directly below the cache root");
    // Looks at the entry itself, so a link to a directory is refused rather than counted as one.
    auto st = fs::symlink_status(target, ec);
    if (ec || !fs::is_directory(st)) return refuse("not a directory (links are not followed)");
    fs::remove_all(target, ec);
    if (ec) return refuse(ec.message());
    return true;
}

} // namespace engine
