/*
 * Fetches a game's asset bundle, unpacks it and creates the game from its prefab.
 * InitializeAssetBundles starts a coroutine that opens a local file or asks the bundle cache, and
 * update() reports the download's progress meanwhile. A bundle that arrives passes through
 * RunLoadingHooks, the only stretch in which assetBundle is set; sounds and texts stay available
 * afterwards through their own tables. Success and failure both end in answerAvailability, which
 * settles the host request noted at the start. GameManager creates or resumes the game later
 * through the hooks installed in awake().
 */
#include "assets/AssetMapper.h"

#include <cstdint>
#include <utility>

#include "assets/BundleCacheHandler.h"
#include "assets/CloudFrontUrlHandler.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "services/SoundManager.h"

ENGINE_REGISTER_COMPONENT(AssetMapper, "AssetMapper") {
    t.field("bundleName", &AssetMapper::bundleName);
    t.field("loadingPrefab", &AssetMapper::loadingPrefab);
    t.field("loadingScreenObject", &AssetMapper::loadingScreenObject);
}

namespace {

// Looked up again by Instance() whenever it is empty.
engine::Ref<AssetMapper> cached;

// The manifest's "fileSize" in bytes; 0 (not checked) unless it is a plain decimal number.
std::uint64_t manifestFileSize(const std::string &text) {
    // Nineteen digits at most: 9999999999999999999 still fits in 64 bits, so the sum below cannot
    // overflow. "123" builds up as 1, 12, 123, while "12a" and "-5" give 0.
    if (text.empty() || text.size() > 19) return 0;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + std::uint64_t(c - '0');
    }
    return n;
}

// The hooks capture nothing and look the mapper up at each call, so they hold no pointer to a
// destroyed one. Without a mapper, loading reports false but resuming reports true.
void installLifecycleHook() {
    GameManager::hooks().loadGamePrefab = [] {
        auto *m = AssetMapper::Instance();
        if (!m) return false;
        m->LoadGamePrefab();
        return true;
    };
    GameManager::hooks().resumeGamePrefab = [] {
        auto *m = AssetMapper::Instance();
        return !m || m->ResumeGamePrefab();
    };
}

} // namespace

AssetMapper *AssetMapper::Instance() {
    if (!cached) cached = engine::findObjectOfType<AssetMapper>();
    return cached.get();
}

void AssetMapper::awake() {
    installLifecycleHook();
    _bLocalBundlePath = false;
    lastDownloadPercent = 0;
}

// Without a CloudFrontUrlHandler the parts are empty and the result is just "/?versionId=".
std::string AssetMapper::GetGameBundle() const {
    auto *cf = CloudFrontUrlHandler::Instance();
    std::string url = (cf ? cf->CloudFrontBaseUrl : std::string()) + "/" + (cf ? cf->CloudFrontBundleUrl : "") +
                      "?versionId=" + (cf ? cf->CloudFrontVersionId : "");
    Debug::LogOnProd("PlexaDebug: bundleUrl: " + url);
    return url;
}

std::string AssetMapper::GetLocalGameBundle() const {
    auto *cf = CloudFrontUrlHandler::Instance();
    return (cf ? cf->LocalBundleFolderName : std::string("plexagamesDev")) + "/" + "Android" + "/" + bundleName;
}

// More than a getter: it also sets the flag that sends QueueDownloadInProgress down its local
// branch.
std::string AssetMapper::GetPlexaGameBundlePath() {
    _bLocalBundlePath = true;
    return "file://" + engine::Engine::get().contentDir() + "/AssetBundles/" + GetLocalGameBundle();
}

void AssetMapper::InitializeAssetBundles(std::string url) {
    if (auto *cf = CloudFrontUrlHandler::Instance(); cf && cf->IsLocalBundle) url = GetPlexaGameBundlePath();
    // Reset here and not in the coroutine, which restarts itself for each retry and would
    // otherwise never run out of tries.
    emptyResults_ = 0;
    // Noted at the start, so the answer goes to the request that was pending when this load began.
    if (auto *gm = GameManager::instance()) availabilityRequest_ = gm->PendingAvailabilityRequest();
    _newUrl = url;
    startRoutine(QueueDownloadInProgress(std::move(url)));
}

// Gives a value only when the whole percentage has grown. From 0, a progress of 0.5 reports 49;
// 0.505 is still 50 percent and reports nothing; 1.0 then reports 100. A jump straight from 0 to
// 1.0 reports nothing, because 100 needs an earlier step of at least 1.
std::optional<int> AssetMapper::NextProgressReport(float progress) {
    if (progress == downloadCompleted) return std::nullopt;
    percent = static_cast<int>(progress * 100);
    downloadCompleted = progress;
    if (lastDownloadPercent >= percent) return std::nullopt;
    std::optional<int> report;
    if (percent >= 1 && percent <= 99) report = percent - 1;
    else if (percent >= 100 && lastDownloadPercent >= 1) report = percent;
    lastDownloadPercent = percent;
    return report;
}

void AssetMapper::update() {
    if (!uWebRequest || !_bNetworkConnection) return;
    if (auto p = NextProgressReport(uWebRequest->progress()))
        if (auto *gm = GameManager::instance()) gm->SendBundleLoadingStatus("PlexaGameBundleLoading", *p);
}

// The address is taken by value because the coroutine still needs it after its wait, when a
// caller's string could be gone.
engine::Routine AssetMapper::QueueDownloadInProgress(std::string url) {
    lastDownloadPercent = 0;
    _bNetworkConnection = true;
    auto *cf = CloudFrontUrlHandler::Instance();
    if (_bLocalBundlePath) {
        // A local bundle is opened where it lies, without the cache.
        std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
        std::string error;
        auto bundle = engine::AssetBundle::openFile(path, &error);
        if (!bundle) {
            Debug::LogFormatOnProd("uWebRequest Exception: {0}", error);
            _bNetworkConnection = false;
            DownloadFailed();
            co_return;
        }
        RunLoadingHooks(std::move(bundle));
        startRoutine(QueueLoadingDestroy());
        co_return;
    }
    auto headers = CloudFrontUrlHandler::TrackingHeaders();
    headers.emplace_back("fileSize", cf ? cf->CloudFrontInfo.fileSize : "0");
    uWebRequest = engine::Engine::get().service<engine::BundleCache>().request(
        url, url, cf ? cf->CloudFrontInfo.fileName : "", cf ? cf->CloudFrontVersionId : "", headers,
        cf ? manifestFileSize(cf->CloudFrontInfo.fileSize) : 0);
    co_await engine::waitFor(uWebRequest);
    // Taking the request out of the member stops update() from polling it, while the local copy
    // keeps it alive for the checks below.
    auto request = std::exchange(uWebRequest, nullptr);
    auto result = request->webResult();
    if (result == engine::WebResult::ConnectionError || result == engine::WebResult::ProtocolError) {
        Debug::LogFormatOnProd("uWebRequest Exception: {0}", request->error());
        _bNetworkConnection = false;
        DownloadFailed();
        co_return;
    }
    if (!request->bundle()) {
        // Only a request that ends without a bundle is retried; connection and protocol errors
        // fail at once. The first try plus kMaxRetries more makes kMaxRetries + 1 in all.
        if (emptyResults_++ < kMaxRetries) {
            startRoutine(QueueDownloadInProgress(url));
            co_return;
        }
        Debug::LogFormatOnProd("uWebRequest Exception: {0}", "no bundle after " + std::to_string(kMaxRetries + 1) +
                                                                  " tries: " + request->error());
        DownloadFailed();
        co_return;
    }
    RunLoadingHooks(request->bundle());
    startRoutine(QueueLoadingDestroy());
}

void AssetMapper::DownloadFailed() {
    // The host would otherwise wait for an answer that never comes.
    answerAvailability(false);
    // A flag left set would make the next load treat its web address as a file path.
    _bLocalBundlePath = false;
}

void AssetMapper::answerAvailability(bool available) {
    auto *gm = GameManager::instance();
    if (!gm) return;
    // Zero means that no request is waiting. The exchange below zeroes the number before the call,
    // so one request cannot be answered twice.
    if (availabilityRequest_ == 0) {
        Debug::LogWarningOnProd("AssetMapper: the bundle of '" + bundleName + "' answers no host request");
        return;
    }
    gm->AnswerGameAvailability(std::exchange(availabilityRequest_, 0), available);
}

// Needs a non-null bundle. OnAssetBundleLoaded runs last, with the sound and text tables filled,
// and must take what it wants from the bundle, since the lookups by name return nothing once it is
// released.
void AssetMapper::RunLoadingHooks(std::shared_ptr<engine::AssetBundle> bundle) {
    assetBundle = std::move(bundle);
    LoadAssetsFromBundle();
    LoadAudioClipsFromBundle();
    LoadTextAssetsFromBundle();
    OnAssetBundleLoaded();
    assetBundle->unload();
    assetBundle.reset();
}

engine::Routine AssetMapper::QueueLoadingDestroy() {
    co_await engine::waitSeconds(0.05f);
    if (auto *gm = GameManager::instance()) gm->SendBundleLoadingStatus("PlexaGameBundleDownloaded", -1);
    answerAvailability(true);
    _bLocalBundlePath = false;
}

void AssetMapper::LoadAudioClipsFromBundle() {
    dist_SoundFiles.clear();
    if (!assetBundle) return;
    // The first of two clips with one name wins.
    for (auto &clip : assetBundle->loadAll<engine::AudioClip>()) dist_SoundFiles.emplace(clip->name(), clip);
}

// Keeps only the names; GetTextAsset reads a text on demand through textSource_, which outlasts
// assetBundle. Clearing comes first, so nothing of an earlier bundle remains.
void AssetMapper::LoadTextAssetsFromBundle() {
    dist_TextAssets.clear();
    textSource_ = nullptr;
    if (!assetBundle) return;
    for (auto &e : assetBundle->entries())
        if (e.type == engine::TextAsset::kAssetType) dist_TextAssets.insert(e.name);
    if (!dist_TextAssets.empty()) textSource_ = assetBundle->keepingResolver();
}

std::shared_ptr<engine::Prefab> AssetMapper::GetPrefabFromBundle(const std::string &name) const {
    return assetBundle ? assetBundle->load<engine::Prefab>(name) : nullptr;
}

std::vector<std::shared_ptr<engine::Sprite>> AssetMapper::GetSpritesFromBundle(const std::string &name) const {
    return assetBundle ? assetBundle->subSprites(name) : std::vector<std::shared_ptr<engine::Sprite>>{};
}

std::shared_ptr<engine::Sprite> AssetMapper::GetSpriteFromBundle(const std::string &name) const {
    return assetBundle ? assetBundle->load<engine::Sprite>(name) : nullptr;
}

// An unknown name yields the first preloaded clip, so a caller may get another sound; null comes
// back only when there is none.
std::shared_ptr<engine::AudioClip> AssetMapper::GetAudioClip(const std::string &soundFileName) const {
    if (auto it = dist_SoundFiles.find(soundFileName); it != dist_SoundFiles.end()) return it->second;
    if (auto *sm = SoundManager::Instance()) {
        auto &preloaded = sm->GetSettings().PreloadedLoadedClips;
        if (!preloaded.empty()) return preloaded.front();
    }
    return nullptr;
}

// An unknown name and an empty text look the same to the caller.
std::string AssetMapper::GetTextAsset(const std::string &textFileName) const {
    if (!textSource_ || !dist_TextAssets.contains(textFileName)) return {};
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(textSource_(engine::TextAsset::kAssetType, textFileName));
    return text ? text->text() : std::string();
}

// False means that there is no instance to show again.
bool AssetMapper::ResumeGamePrefab() {
    auto *game = instantiatedGamePrefab.get();
    if (!game) return false;
    game->setActive(true);
    return true;
}

// The old instance is destroyed before the new one is made, even when there is no prefab to
// replace it.
void AssetMapper::LoadGamePrefab() {
    if (instantiatedGamePrefab) engine::destroyImmediate(instantiatedGamePrefab.get());
    instantiatedGamePrefab.reset();
    if (!gamePrefab) return;
    instantiatedGamePrefab = engine::instantiate(*gamePrefab);
    if (!instantiatedGamePrefab) return;
    // Reached only once the new game exists, so a failed load leaves the previous bundle in place.
    if (auto *cache = BundleCacheHandler::Instance()) cache->CleanUpPreviousBundle();
}
