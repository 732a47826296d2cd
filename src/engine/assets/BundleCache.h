#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/web/WebRequest.h"

namespace engine {

class AssetBundle;

// One bundle asked of the cache: served from the device or downloaded, checked and cached.
class BundleRequest : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    // The download's progress (below 1 until the bundle is checked and open); 1 once done and
    // served, the last download progress when it failed.
    float progress() const override;

    bool succeeded() const { return bundle_ != nullptr; }
    const std::shared_ptr<AssetBundle> &bundle() const { return bundle_; }
    const std::string &error() const { return error_; }
    // Served from a cached version, without a request.
    bool fromCache() const { return fromCache_; }
    // The download's outcome (InProgress while running, Success when served from the cache).
    WebResult webResult() const { return webResult_; }
    long responseCode() const { return status_; }
    const std::string &folderName() const { return folder_; }
    const std::shared_ptr<WebRequest> &webRequest() const { return web_; }

private:
    friend class BundleCache;
    std::shared_ptr<WebRequest> web_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string folder_;
    std::filesystem::path part_;
    std::uint64_t expectedSize_ = 0;
    std::string error_;
    WebResult webResult_ = WebResult::InProgress;
    long status_ = 0;
    float lastProgress_ = 0;
    bool done_ = false;
    bool fromCache_ = false;
};

// The versioned bundle cache under <data>/bundle-cache/: each version of a bundle file in a
// folder of its own, "<fileName>.<tag>=<versionId>", the tag telling apart bundles of one
// file name fetched under different cache names. A download goes to a temporary file and is
// renamed in only once it is complete and opens as a bundle, so a broken file is never served
// and never replaces a good version.
class BundleCache : public Service {
public:
    static constexpr const char *kBundleFile = "bundle";

    BundleCache();
    ~BundleCache() override;

    const std::filesystem::path &root() const { return root_; }

    // Names from the network become folder names only when they pass these checks.
    // fileName: letters, digits, '.', '_', '-', not starting with '.', at most 96 characters.
    // versionId: the same and '+', at most 128 characters.
    static bool isValidFileName(std::string_view fileName);
    static bool isValidVersionId(std::string_view versionId);
    // "" (with *error set) when a name is refused.
    static std::string folderNameFor(std::string_view cacheName, std::string_view fileName,
                                     std::string_view versionId, std::string *error = nullptr);

    // Serves the version from its folder when that holds a readable bundle (done at once, no
    // request); otherwise downloads url with the headers, in their order. A download is stored
    // only when every file in it inflates to its size and CRC, and when it has expectedSize bytes
    // (0: not known). A cached version is checked the same way the first time a run serves it;
    // a damaged one is dropped and fetched again.
    std::shared_ptr<BundleRequest> request(const std::string &url, const std::string &cacheName,
                                           const std::string &fileName, const std::string &versionId,
                                           const WebHeaders &headers = {}, std::uint64_t expectedSize = 0);
    bool isCached(std::string_view cacheName, std::string_view fileName, std::string_view versionId) const;

    struct Folder {
        std::string name;
        std::filesystem::file_time_type lastWrite;
    };
    // The cache root's sub-folders (not links), oldest last-write time first.
    std::vector<Folder> folders() const;
    // Deletes one sub-folder with all it holds. Refused (false, *error set) unless name is one
    // plain path component naming a real directory right below the real cache root; links are
    // not followed.
    bool removeFolder(std::string_view name, std::string *error = nullptr);

    void poll();

    // False (with *error set) when the cache root resolves to a place outside the data folder,
    // as a link put in its place would make it: then nothing is read, written or deleted there.
    bool rootIsSafe(std::string *error = nullptr) const;

private:
    void finish(BundleRequest &r);
    void fail(BundleRequest &r, std::string error);

    std::filesystem::path dataDir_;
    std::filesystem::path root_;
    std::set<std::string> verified_;   // cached versions checked by this run
    Engine *engine_ = nullptr;
    int hook_ = -1;
    std::vector<std::shared_ptr<BundleRequest>> pending_;
};

} // namespace engine
