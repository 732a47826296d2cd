#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

// Keeps the bundle cache to one version per bundle file: after a game's template has been
// instantiated it deletes the other cached versions of that file, and it keeps the version id of
// each bundle in the settings store.
class BundleCacheHandler : public engine::Component {
public:
    static BundleCacheHandler *Instance();

    // Rebuilt by every clean-up: cache sub-folder name to the version in that name, oldest first.
    std::vector<std::pair<std::string, std::string>> BundleVersionIds;

    void CleanUpPreviousBundle();
    void InitBundleKey(const std::string &key, const std::string &versionId);
    void UpdateBundleKey(const std::string &key, const std::string &versionId);
    std::string GetBundleKey(const std::string &key) const;
    std::string GetCachePath() const;
};
