/*
 * Downloads the CDN manifest, keeps it, and resolves a bundle key to the path and version to load.
 * On waking, the handler installs the lifecycle hooks and reads the game-to-bundle table. A fetch
 * runs as a routine, parses on a background thread and stores the manifest in AcceptManifest,
 * which then tells the host to ask for a game. GetBundleKey turns the game name into a key, and
 * OnCloudFrontResponse looks that key up and fills the public entry fields the hooks hand out. The
 * lookup therefore needs a stored manifest, and without one it clears those fields.
 */
#include "assets/CloudFrontUrlHandler.h"
#include "engine/ParseJson.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Settings.h"
#include "engine/assets/BundleCache.h"
#include "engine/web/WebRequest.h"
#include "host/GameManager.h"
#include "services/BuiltInText.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"

ENGINE_ENUM_NAMES(CloudFrontType, {"Prod_US", CloudFrontType::Prod_US}, {"Prod_ROW", CloudFrontType::Prod_ROW},
                  {"Dev_US", CloudFrontType::Dev_US}, {"Dev_ROW", CloudFrontType::Dev_ROW});

ENGINE_REGISTER_COMPONENT(CloudFrontUrlHandler, "CloudFrontUrlHandler") {
    t.builtInOnly();
    t.field("IsLocalBundle", &CloudFrontUrlHandler::IsLocalBundle);
    t.field("LocalBundleFolderName", &CloudFrontUrlHandler::LocalBundleFolderName);
    t.field("BrandID", &CloudFrontUrlHandler::BrandID);
    t.field("currentUrlType", &CloudFrontUrlHandler::currentUrlType);
    t.field("GamesBundleFile", &CloudFrontUrlHandler::GamesBundleFile);
    t.field("CloudFrontFile", &CloudFrontUrlHandler::CloudFrontFile);
}

namespace {

engine::Ref<CloudFrontUrlHandler> cached;

// The lifecycle reaches the handler through these.
void installLifecycleHooks() {
    // The hooks capture nothing and look the handler up on each call, so they hold no pointer that
    // could go stale. With no handler they do nothing or return an empty string or false.
    auto &h = GameManager::hooks();
    h.initFetchCloudFrontJson = [](const std::string &url) {
        if (auto *c = CloudFrontUrlHandler::Instance()) c->InitFetchCloudFrontJson(url);
    };
    h.setCloudFrontBaseUrl = [](const std::string &url) {
        if (auto *c = CloudFrontUrlHandler::Instance()) c->CloudFrontBaseUrl = url;
    };
    h.getBundleKey = [](const std::string &game) {
        auto *c = CloudFrontUrlHandler::Instance();
        return c ? c->GetBundleKey(game) : std::string();
    };
    h.onCloudFrontResponse = [](const std::string &key) {
        if (auto *c = CloudFrontUrlHandler::Instance()) c->OnCloudFrontResponse(key);
    };
    h.isLocalBundle = [] {
        auto *c = CloudFrontUrlHandler::Instance();
        return c && c->IsLocalBundle;
    };
    h.cloudFrontBundleUrl = [] {
        auto *c = CloudFrontUrlHandler::Instance();
        return c ? c->CloudFrontBundleUrl : std::string();
    };
    h.cloudFrontVersionId = [] {
        auto *c = CloudFrontUrlHandler::Instance();
        return c ? c->CloudFrontVersionId : std::string();
    };
}

std::string toLower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 0x7f become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool hasControl(const std::string &s) {
    // Taken as unsigned, UTF-8 bytes from 0x80 up are not mistaken for values below 0x20.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// A large manifest is read on a thread of its own, so that frames go on meanwhile. The thread
// owns what it touches: it may outlive the routine waiting for it.
struct ManifestRead {
    std::string text;
    std::optional<OrderedJson> manifest;
    std::string why;
    // Written last by the thread and checked first by the routine; this atomic makes manifest and
    // why visible to the reader, so neither may be read before it is true.
    std::atomic<bool> done{false};
};

std::shared_ptr<ManifestRead> readInBackground(std::string text) {
    auto read = std::make_shared<ManifestRead>();
    read->text = std::move(text);
    // Capturing the shared pointer by value keeps the text alive for the parse even when the
    // waiting routine has ended.
    std::thread([read] {
        read->manifest = CloudFrontUrlHandler::ReadManifest(read->text, read->why);
        read->done = true;
    }).detach();
    return read;
}

} // namespace

CloudFrontUrlHandler *CloudFrontUrlHandler::Instance() {
    if (!cached) cached = engine::findObjectOfType<CloudFrontUrlHandler>();
    return cached.get();
}

void CloudFrontUrlHandler::awake() {
    installLifecycleHooks();
    IsLocalBundle = false;
    // Emptied before the read, so that with a missing resource GetBundleKey finds no bundle for
    // any game.
    _cloudFrontBundleDataInfo = {};
    auto table = loadBuiltInText(GamesBundleFile);
    if (!table) {
        Debug::LogErrorOnProd("CloudFrontUrlHandler: no game-to-bundle table '" + GamesBundleFile + "'");
        return;
    }
    if (!PlainRecord::fromText(*table, _cloudFrontBundleDataInfo))
        Debug::LogErrorOnProd("CloudFrontUrlHandler: the game-to-bundle table is not a JSON object");
}

void CloudFrontUrlHandler::InitFetchCloudFrontJson(const std::string &url) {
    Debug::LogOnProd("PlexaDebug: FetchJson: " + url);
    startRoutine(QueueFetchCloudFrontJson(url));
}

// The URL is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine CloudFrontUrlHandler::QueueFetchCloudFrontJson(std::string apiUrl) {
    // Each call takes the next number, and the routine compares it after its waits. If fetch 2
    // starts while fetch 1 is waiting, fetch 1 sees 2 and stops without storing its manifest or
    // reporting to the host.
    const std::uint64_t fetch = ++fetch_;
    float pause = kFirstRetryPause;
    for (int attempt = 1;; ++attempt) {
        auto request = engine::WebRequest::get(apiUrl);
        for (auto &[name, value] : TrackingHeaders()) request->setRequestHeader(name, value);
        request->setMaxBodyBytes(kMaxManifestBytes);
        co_await engine::waitFor(request->send());
        if (fetch != fetch_) co_return;   // a newer manifest was asked for
        if (!request->succeeded()) {
            Debug::LogFormatOnProd("PlexaWebRequest Exception: {0}", request->error());
        } else {
            auto read = readInBackground(request->takeText());
            // Frees the request before the wait for the parse, as the text has already been moved
            // out.
            request.reset();
            while (!read->done.load()) co_await engine::nextFrame();
            if (fetch != fetch_) co_return;
            // A refused manifest falls through to the same retry as a network error.
            if (AcceptManifest(read->text, std::move(read->manifest), read->why)) co_return;
        }
        // Tested before the pause, so the last failure is reported without delay. Four tries have
        // pauses of 1, 2 and 4 seconds between them.
        if (attempt == kManifestTries) break;
        co_await engine::waitSecondsRealtime(pause);
        if (fetch != fetch_) co_return;
        pause *= 2;
    }
    // The host would otherwise wait for ever; without a manifest every game is unavailable.
    Debug::LogErrorOnProd("CloudFrontUrlHandler: no manifest after " + std::to_string(kManifestTries) +
                          " tries; every game is unavailable until the next one");
    // Drops a manifest from an earlier fetch too, so lookups fail instead of resolving to its
    // entries.
    _cloudFrontResponseInfo.reset();
    if (auto *gm = GameManager::instance()) gm->SendGameLoadingStatus("requestForGameAvailability");
}

std::optional<OrderedJson> CloudFrontUrlHandler::ReadManifest(std::string_view text, std::string &why) {
    // Checked ahead of the parse, so an oversized text costs no parsing. Text passed to
    // OnJsonDataFetched has not gone through the request's body limit.
    if (text.size() > kMaxManifestBytes) {
        why = "the manifest has " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(kMaxManifestBytes) + " allowed";
        return std::nullopt;
    }
    auto parsed = engine::parseJson<OrderedJson>(text, &why);
    if (parsed.is_discarded()) return std::nullopt;
    if (!parsed.is_object()) {
        why = "the manifest is not a JSON object";
        return std::nullopt;
    }
    // Counts top-level entries, which are the ones the lookup walks; exactly 65536 still pass.
    if (parsed.size() > kMaxManifestEntries) {
        why = "the manifest has " + std::to_string(parsed.size()) + " entries, more than the " +
              std::to_string(kMaxManifestEntries) + " allowed";
        return std::nullopt;
    }
    return parsed;
}

engine::WebHeaders CloudFrontUrlHandler::TrackingHeaders() {
    engine::WebHeaders headers;
    auto *gm = GameManager::instance();
    if (!gm || !gm->CloudFrontHeader.is_object()) return headers;
    // Strings go out as they are, because dump() would put quotes around them; other values use
    // their JSON text, so the number 7 becomes "7".
    for (auto &[name, value] : gm->CloudFrontHeader.items())
        headers.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    return headers;
}

bool CloudFrontUrlHandler::OnJsonDataFetched(const std::string &jsonResponse) {
    std::string why;
    // Parses on the calling thread and returns when done, unlike the fetch routine.
    auto manifest = ReadManifest(jsonResponse, why);
    return AcceptManifest(jsonResponse, std::move(manifest), why);
}

bool CloudFrontUrlHandler::AcceptManifest(std::string_view text, std::optional<OrderedJson> manifest,
                                          const std::string &why) {
    // Short enough that the line, with its note of the whole size, is not cut again by Debug.
    constexpr std::size_t kLogged = Debug::kMaxLineBytes - 64;
    Debug::LogOnProd("Json Data Fetched: " +
                     (text.size() <= kLogged ? std::string(text)
                                             : std::string(text.substr(0, kLogged)) + "... (" +
                                                   std::to_string(text.size()) + " bytes)"));
    if (!manifest) {
        // A refusal leaves the manifest stored earlier in place; the fetch routine drops it once
        // its tries are used up.
        Debug::LogWarningOnProd("CloudFrontUrlHandler: manifest refused: " + why);
        return false;
    }
    // Stored before the host is told, so that a lookup made in answer already finds the new
    // manifest.
    _cloudFrontResponseInfo = std::move(manifest);
    if (auto *gm = GameManager::instance()) gm->SendGameLoadingStatus("requestForGameAvailability");
    return true;
}

std::string CloudFrontUrlHandler::GetBundleKey(const std::string &currentGameName) const {
    // The first bundle listing the game wins, so table order decides when a game appears twice.
    // The comparison is case-sensitive.
    for (auto &bundle : _cloudFrontBundleDataInfo.gameBundles) {
        if (bundle.bundleName.empty()) continue;
        for (auto &game : bundle.gameNames)
            if (game == currentGameName) return bundle.bundleName;
    }
    return {};
}

bool CloudFrontUrlHandler::IsSafePath(const std::string &path) {
    // A plain substring test: "a..b" is refused just like "a/../b".
    return path.find('\\') == std::string::npos && path.find("..") == std::string::npos &&
           !hasControl(path);
}

void CloudFrontUrlHandler::OnCloudFrontResponse(const std::string &key) {
    // Cleared up front, so no failure path below can leave the previous game's URL or version
    // behind.
    CloudFrontBundleUrl.clear();
    CloudFrontVersionId.clear();
    // A failed lookup forgets the previous entry, so the clean-up after a later load can't take it
    // for the version in use.
    auto forget = [this] {
        CloudFrontInfo = {};
        BundleKey.clear();
    };
    if (!_cloudFrontResponseInfo || _cloudFrontResponseInfo->empty()) return forget();
    const OrderedJson *match = nullptr;
    // Lower-cases the manifest name but not the key, so callers must pass a lower-case key:
    // "Slots/Main" in the manifest matches "slots/main". The first match in manifest order is
    // taken.
    for (auto &[name, value] : _cloudFrontResponseInfo->items())
        if (toLower(name) == key) {
            match = &value;
            break;
        }
    if (!match) return forget();
    // Read into a local record, so the public fields change only after the names have passed the
    // checks.
    CloudFrontJsonInfo info;
    PlainRecord::read(*match, info);
    // fileName and versionId name the bundle's cache folder.
    if (!engine::BundleCache::isValidFileName(info.fileName) || !engine::BundleCache::isValidVersionId(info.versionId) ||
        !IsSafePath(info.filePath)) {
        Debug::LogErrorOnProd("CloudFrontUrlHandler: manifest entry '" + key + "' has an unusable name");
        return forget();
    }
    CloudFrontInfo = info;
    CloudFrontBundleUrl = info.filePath;
    CloudFrontVersionId = info.versionId;
    BundleKey = ExtensionMethods::StringCharUpdator(key, '/', '_');
    auto &settings = engine::Engine::get().settings();
    // Records the version the first time a bundle is resolved; a later change is written by
    // BundleCacheHandler's clean-up.
    if (!settings.hasKey(BundleKey)) settings.setString(BundleKey, info.versionId);
}

void CloudFrontUrlHandler::SetPlexaUrl(CloudFrontType urlType) {
    switch (urlType) {
    case CloudFrontType::Prod_US: CloudFrontBaseUrl = "https://cdn-prod-us.example.com"; break;
    case CloudFrontType::Prod_ROW: CloudFrontBaseUrl = "https://cdn-prod-row.example.com"; break;
    case CloudFrontType::Dev_US: CloudFrontBaseUrl = "https://cdn-dev-us.example.com"; break;
    case CloudFrontType::Dev_ROW: CloudFrontBaseUrl = "https://cdn-dev-row.example.com"; break;
    // An unlisted value leaves the base URL as it was.
    default: break;
    }
}
