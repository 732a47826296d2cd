/*
 * Deletes cached versions of the bundle file now in use and stores version ids by bundle key. The
 * clean-up takes the file name and version from CloudFrontUrlHandler, so a manifest entry has to
 * be resolved before it does anything. It first lists the cache folders, then removes those of the
 * same file whose version differs; folders of other files stay.
 */
#include "assets/BundleCacheHandler.h"

#include "assets/CacheFolders.h"
#include "engine/assets/BundleCache.h"
#include "assets/CloudFrontUrlHandler.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Settings.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"

ENGINE_REGISTER_COMPONENT(BundleCacheHandler, "BundleCacheHandler") {}

namespace {
engine::Ref<BundleCacheHandler> cached;

// "<fileName>.<tag>=<versionId>": file names may hold dots, the tag and the version never do.
std::string fileNameOfFolder(const std::string &folder) {
    // "slots.main.t1=42" gives the head "slots.main.t1" and then "slots.main". A name without a
    // dot before "=" gives an empty string, which matches no file, since the clean-up stops early
    // on an empty file name.
    std::string head = folder.substr(0, folder.find('='));
    auto dot = head.rfind('.');
    return dot == std::string::npos ? std::string() : head.substr(0, dot);
}
} // namespace

BundleCacheHandler *BundleCacheHandler::Instance() {
    if (!cached) cached = engine::findObjectOfType<BundleCacheHandler>();
    return cached.get();
}

std::string BundleCacheHandler::GetCachePath() const {
    return CacheFolders::Root();
}

void BundleCacheHandler::CleanUpPreviousBundle() {
    BundleVersionIds.clear();
    auto *cf = CloudFrontUrlHandler::Instance();
    if (!cf) return;
    const std::string fileName = cf->CloudFrontInfo.fileName;
    const std::string versionId = cf->CloudFrontVersionId;
    // Without the entry in use every folder of the file would count as stale.
    if (fileName.empty() || versionId.empty()) return;
    auto &cache = engine::Engine::get().service<engine::BundleCache>();
    for (auto &folder : cache.folders())
        BundleVersionIds.emplace_back(folder.name, ExtensionMethods::GetStringAfterChar(folder.name, "="));
    // Walks the finished copy, not the cache's own listing, so removing a folder can't disturb the
    // loop.
    for (auto &[name, version] : BundleVersionIds) {
        if (fileNameOfFolder(name) != fileName || version == versionId) continue;
        std::string error;
        if (!cache.removeFolder(name, &error)) Debug::LogErrorOnProd("BundleCacheHandler: " + error);
        UpdateBundleKey(cf->BundleKey, versionId);
    }
}

void BundleCacheHandler::InitBundleKey(const std::string &key, const std::string &versionId) {
    auto &s = engine::Engine::get().settings();
    // Keeps an id stored earlier; UpdateBundleKey is the one that overwrites.
    if (!s.hasKey(key)) s.setString(key, versionId);
}

void BundleCacheHandler::UpdateBundleKey(const std::string &key, const std::string &versionId) {
    engine::Engine::get().settings().setString(key, versionId);
}

std::string BundleCacheHandler::GetBundleKey(const std::string &key) const {
    return engine::Engine::get().settings().getString(key, "");
}
