#pragma once
#include <functional>
#include <string>

#include "host/PlainRecord.h"
#include "services/ErrorResponseInfo.h"

// Where the lifecycle reaches services that live in their own components (sound manager, CDN
// handler, the scene's bundle loader, the lobby error dialog, platform reporters). Each service
// installs its entries once; an entry left empty makes its step do nothing (a getter reads false
// or "").
struct LifecycleHooks {
    // Sound manager.
    std::function<void()> stopAllPausableSounds;
    std::function<void()> stopMusic;
    std::function<void(bool mute)> setMusicMuteStatus;   // mutes without saving the setting

    // Releases the loaded assets nothing references any more, beyond the built-in resources.
    std::function<void()> releaseUnusedAssets;

    // CDN handler.
    std::function<void(const std::string &manifestUrl)> initFetchCloudFrontJson;
    std::function<void(const std::string &baseUrl)> setCloudFrontBaseUrl;
    std::function<std::string(const std::string &gameId)> getBundleKey;
    std::function<void(const std::string &manifestKey)> onCloudFrontResponse;
    std::function<bool()> isLocalBundle;
    std::function<std::string()> cloudFrontBundleUrl;
    std::function<std::string()> cloudFrontVersionId;

    // The scene's bundle loader: replaces the game's template with a new one. Empty, or answering
    // false, when the scene has no loader.
    std::function<bool()> loadGamePrefab;
    // While a bonus round runs the template stays: true when it is there and running again (one
    // left between rounds comes back); false when it has to be built anew.
    std::function<bool()> resumeGamePrefab;

    // An "error" reply while the first scene is active: shown through the lobby's error holder when
    // the loaded scenes have one.
    std::function<void(const ErrorResponseInfo &info)> showLobbyError;

    // Platform reporters.
    std::function<void(const std::string &key, const std::string &value)> setCrashMetadata;
    std::function<void()> reportFullyDrawn;
};
