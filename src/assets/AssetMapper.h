#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"

// Base of the per-game bundle loaders; each game scene carries one subclass. The subclass starts
// the download when enabled (InitializeAssetBundles(GetGameBundle())) and overrides
// LoadAssetsFromBundle to pick its template; the base downloads through the versioned bundle cache,
// reports progress to the host, runs the loading hooks, releases the bundle and reports the game as
// available.
class AssetMapper : public engine::Component {
public:
    static AssetMapper *Instance();

    std::map<std::string, std::shared_ptr<engine::AudioClip>> dist_SoundFiles;
    // The names of the bundle's text assets. Their texts are read from the bundle when asked for,
    // so that a bundle's texts don't stay in memory while nothing holds them.
    std::set<std::string> dist_TextAssets;
    std::string bundleName;
    std::shared_ptr<engine::Prefab> gamePrefab;
    engine::Ref<engine::GameObject> instantiatedGamePrefab;
    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::shared_ptr<engine::BundleRequest> uWebRequest;
    bool _bNetworkConnection = false;
    bool _bLocalBundlePath = false;
    float downloadCompleted = 0;
    int percent = 0;
    int lastDownloadPercent = 0;
    std::string _newUrl;
    std::shared_ptr<engine::Prefab> loadingPrefab;
    engine::Ref<engine::GameObject> loadingScreenObject;

    // A finished request that yields no bundle is tried again at most this often; then the host
    // is told the game is unavailable.
    static constexpr int kMaxRetries = 3;

    std::string GetGameBundle() const;
    void InitializeAssetBundles(std::string url);
    std::string GetPlexaGameBundlePath();
    std::string GetLocalGameBundle() const;
    std::string GetCurrentPlatform() const { return "Android"; }

    // Loading hooks, run in this order while the bundle is loaded.
    virtual void LoadAssetsFromBundle() {}
    virtual void LoadAudioClipsFromBundle();
    virtual void LoadTextAssetsFromBundle();
    virtual void OnAssetBundleLoaded() {}
    // Replaces the instantiated template with a new one and removes stale cached versions.
    virtual void LoadGamePrefab();
    // Brings back the template a left game deactivated, for the bonus round it is in; false when
    // there is none, or it can't go on and is to be built anew.
    virtual bool ResumeGamePrefab();

    // Bundle readers: only while the hooks run.
    std::shared_ptr<engine::Prefab> GetPrefabFromBundle(const std::string &name) const;
    std::vector<std::shared_ptr<engine::Sprite>> GetSpritesFromBundle(const std::string &name) const;
    std::shared_ptr<engine::Sprite> GetSpriteFromBundle(const std::string &name) const;
    // Table readers: for the rest of the scene's life.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string &soundFileName) const;
    std::string GetTextAsset(const std::string &textFileName) const;

    // The progress rule: takes this frame's download progress (0 to 1) and gives the percent to
    // report to the host, if any.
    std::optional<int> NextProgressReport(float progress);

protected:
    void awake() override;
    void update() override;

private:
    engine::Routine QueueDownloadInProgress(std::string url);
    engine::Routine QueueLoadingDestroy();
    void RunLoadingHooks(std::shared_ptr<engine::AssetBundle> bundle);
    void DownloadFailed();
    void answerAvailability(bool available);
    engine::AssetResolver textSource_;   // the bundle's files, kept open for GetTextAsset
    int emptyResults_ = 0;
    std::uint64_t availabilityRequest_ = 0;   // the host's request this download answers
};
