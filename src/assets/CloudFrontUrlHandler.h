#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/CloudFrontRecords.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/web/WebRequest.h"
#include "host/PlainRecord.h"

// Fetches the CDN manifest the host points to and resolves a game id to its bundle. Lives on the
// first scene's persistent object, so the base URL, the manifest and the resolved entry survive the
// change to the game scene.
class CloudFrontUrlHandler : public engine::Component {
public:
    static CloudFrontUrlHandler *Instance();

    std::string CloudFrontBaseUrl;
    std::string CloudFrontBundleUrl;    // filePath of the resolved entry
    std::string CloudFrontVersionId;    // versionId of the resolved entry
    std::string BundleKey;              // resolved manifest key, "/" replaced by "_"
    CloudFrontJsonInfo CloudFrontInfo;  // the resolved entry
    bool IsLocalBundle = false;
    std::string LocalBundleFolderName = "plexagamesDev";
    std::string BrandID = "ktza";
    CloudFrontType currentUrlType = CloudFrontType::Prod_US;
    // The game-to-bundle table: a built-in text resource by path, read when the handler is created.
    std::string GamesBundleFile;
    std::string CloudFrontFile;

    // A manifest that can't be had (network or HTTP error, not a JSON object) is asked for this many
    // times in all, the pause before each new try doubling from the first; then the host is asked
    // for a game all the same, and every game is unavailable until a later manifest reads.
    static constexpr int kManifestTries = 4;
    static constexpr float kFirstRetryPause = 1.0f;

    void InitFetchCloudFrontJson(const std::string &url);
    engine::Routine QueueFetchCloudFrontJson(std::string apiUrl);
    // False when the text is not a JSON object or passes the bounds below (logged with the reason).
    bool OnJsonDataFetched(const std::string &jsonResponse);
    // What a manifest may be: beyond these it is refused like one that does not read.
    static constexpr std::size_t kMaxManifestBytes = 32u << 20;
    static constexpr std::size_t kMaxManifestEntries = 1u << 16;
    // The manifest of a text: nothing, with why, when it does not read or passes the bounds.
    // Safe on any thread.
    static std::optional<OrderedJson> ReadManifest(std::string_view text, std::string &why);
    std::string GetBundleKey(const std::string &currentGameName) const;
    void OnCloudFrontResponse(const std::string &key);
    void SetPlexaUrl(CloudFrontType urlType);

    // The host's tracking headers (name, value's text form): the request headers of every CDN request.
    static engine::WebHeaders TrackingHeaders();

    // A path below the CDN base URL: no "\", ".." or control characters.
    static bool IsSafePath(const std::string &path);

protected:
    void awake() override;

private:
    bool AcceptManifest(std::string_view text, std::optional<OrderedJson> manifest, const std::string &why);
    std::optional<OrderedJson> _cloudFrontResponseInfo;   // none when the last fetch gave no JSON object
    CloudFrontBundleInfo _cloudFrontBundleDataInfo;
    std::uint64_t fetch_ = 0;   // the latest manifest fetch; older ones stop
};
