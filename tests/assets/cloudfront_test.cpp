/*
 * Drives the handler `cf` that the fixture supplies: a JSON manifest goes in through
 * OnJsonDataFetched, then OnCloudFrontResponse looks up one entry by key and publishes it in the
 * CloudFront fields and BundleKey. The manifest is held between the two calls, so a lookup needs
 * an accepted manifest first. Messages for the host are drained with take(), and bundle versions
 * live in the engine's settings under the bundle key. A refused manifest or entry shows as emptied
 * fields, not as an exception.
 */
#include <gtest/gtest.h>

#include "assets/AssetsFixture.h"
#include "engine/Settings.h"

namespace {
using CloudFront = AssetsFixture;

TEST_F(CloudFront, GameToBundleTableGivesTheFirstNamedBundleInTableOrder) {
    EXPECT_EQ(cf->GetBundleKey("zudyakrage"), "yak");   // an empty bundle name does not end the search
    EXPECT_EQ(cf->GetBundleKey("zudyakragepa"), "yak");
    EXPECT_EQ(cf->GetBundleKey("zudqrvcrownmints"), "qrv");   // exact case
    EXPECT_EQ(cf->GetBundleKey("unknown"), "");
    EXPECT_FALSE(cf->IsLocalBundle);
}

TEST_F(CloudFront, ManifestLookupIgnoresCaseAndTakesTheFirstMatch) {
    // The two keys differ only in case, so both match the lookup. The second carries other values
    // throughout, which would show in the checks below if it were picked.
    cf->OnJsonDataFetched(R"({
        "KTZA/Yak":{"fileName":"yakfile","filePath":"bundles/yak.bundle","fileSize":"1234","versionId":"v2"},
        "ktza/yak":{"fileName":"other","filePath":"other","versionId":"v9"}})");
    // Accepting a manifest sends exactly one message, before any lookup is made.
    EXPECT_EQ(take(), std::vector<std::string>{R"({"type":"requestForGameAvailability","args":{"gameName":"","status":true}})"});
    auto &settings = engine->settings();
    settings.setString("ktza_yak", "v1");   // a stored version is not overwritten by the lookup
    cf->OnCloudFrontResponse("ktza/yak");
    EXPECT_EQ(cf->CloudFrontBundleUrl, "bundles/yak.bundle");
    EXPECT_EQ(cf->CloudFrontVersionId, "v2");
    EXPECT_EQ(cf->CloudFrontInfo.fileName, "yakfile");
    EXPECT_EQ(cf->CloudFrontInfo.fileSize, "1234");
    // The key is the requested name with '/' turned into '_': "ktza/yak" gives "ktza_yak", not the
    // manifest's "KTZA/Yak" spelling. The same text is the settings key.
    EXPECT_EQ(cf->BundleKey, "ktza_yak");
    EXPECT_EQ(settings.getString("ktza_yak"), "v1");
    settings.deleteKey("ktza_yak");
    // With the stored version deleted, the same lookup now writes v2, so the write depends on the
    // key being absent.
    cf->OnCloudFrontResponse("ktza/yak");
    EXPECT_EQ(settings.getString("ktza_yak"), "v2");
}

TEST_F(CloudFront, AFailedLookupForgetsTheEntryInUse) {
    cf->OnJsonDataFetched(R"({"ktza/yak":{"fileName":"yakfile","filePath":"p","versionId":"v2"}})");
    cf->OnCloudFrontResponse("ktza/yak");
    ASSERT_EQ(cf->BundleKey, "ktza_yak");
    // This name matches no entry. The fields of the previous hit must go, or the old bundle would
    // pass for the new one; fileSize returns to the text "0", not to an empty string.
    cf->OnCloudFrontResponse("ktza/");
    EXPECT_EQ(cf->CloudFrontBundleUrl, "");
    EXPECT_EQ(cf->CloudFrontVersionId, "");
    EXPECT_EQ(cf->CloudFrontInfo.fileName, "");
    EXPECT_EQ(cf->CloudFrontInfo.fileSize, "0");
    EXPECT_EQ(cf->BundleKey, "");
}

TEST_F(CloudFront, ManifestsThatAreNotObjectsAreRefusedWithoutAskingForAGame) {
    // Only the first text fails to parse; the array and the string are valid JSON whose top level
    // is not an object.
    for (const char *text : {"not json", "[1,2]", "\"text\""}) {
        EXPECT_FALSE(cf->OnJsonDataFetched(text)) << text;
        EXPECT_TRUE(take().empty()) << text;
        cf->OnCloudFrontResponse("ktza/yak");
        EXPECT_EQ(cf->CloudFrontBundleUrl, "") << text;
    }
    // An object without entries is still a manifest, so it is accepted and sends its one request.
    EXPECT_TRUE(cf->OnJsonDataFetched("{}"));
    EXPECT_EQ(take().size(), 1u);
}

TEST_F(CloudFront, ManifestsBeyondTheBoundsAreRefusedWithAReason) {
    const std::string entry = R"({"ktza/yak":{"fileName":"yakfile","filePath":"p","versionId":"v2"}})";
    std::string many = entry;
    many.pop_back();
    // With its closing brace removed, the entry gets kMaxManifestEntries more keys, which makes
    // one entry too many.
    for (std::size_t i = 0; i < CloudFrontUrlHandler::kMaxManifestEntries; ++i) many += ",\"e" + std::to_string(i) + "\":0";
    many += "}";
    // Trailing spaces are legal in JSON, so this text can be refused for its length alone.
    std::string padded = entry + std::string(CloudFrontUrlHandler::kMaxManifestBytes, ' ');
    for (const std::string *text : {&many, &padded}) {
        testsupport::LogCapture logs;
        EXPECT_FALSE(cf->OnJsonDataFetched(*text));
        EXPECT_TRUE(logs.contains("manifest refused")) << logs.joined().substr(0, 300);
        EXPECT_TRUE(take().empty());
        cf->OnCloudFrontResponse("ktza/yak");
        EXPECT_EQ(cf->CloudFrontBundleUrl, "");
    }
    std::string why;
    // Cutting at the last comma drops the last added key and the brace, leaving exactly the
    // maximum, which is accepted: the bound is inclusive.
    many.erase(many.rfind(','));
    EXPECT_TRUE(CloudFrontUrlHandler::ReadManifest(many + "}", why)) << why;
}

TEST_F(CloudFront, EntriesWithUnusableNamesAreRefused) {
    // Each row spoils one field. The strings with a NUL are built with an explicit length, because
    // a plain literal would end at the NUL.
    struct Case {
        std::string fileName, filePath, versionId;
    } cases[] = {
        {"../yak", "p/yak", "v1"}, {"a/b", "p/yak", "v1"},     {"yak", "p/../../etc", "v1"},
        {"yak", "p/yak", "v/1"},   {"yak", "p/yak", ".."},      {"yak", "p/yak", std::string("v\0x", 3)},
        {std::string("y\0k", 3), "p", "v1"}, {"yak", std::string("p\0q", 3), "v1"},
    };
    for (auto &c : cases) {
        OrderedJson entry{{"fileName", c.fileName}, {"filePath", c.filePath}, {"versionId", c.versionId}};
        OrderedJson manifest{{"ktza/yak", entry}};
        // The result is not checked here; what counts is that the lookup below comes up empty.
        cf->OnJsonDataFetched(manifest.dump());
        cf->OnCloudFrontResponse("ktza/yak");
        EXPECT_EQ(cf->CloudFrontBundleUrl, "") << manifest.dump();
        EXPECT_EQ(cf->CloudFrontVersionId, "") << manifest.dump();
        EXPECT_EQ(cf->BundleKey, "") << manifest.dump();
        // A refused version must not be stored, since a later lookup leaves a stored version as it
        // is.
        EXPECT_FALSE(engine->settings().hasKey("ktza_yak"));
    }
}

TEST_F(CloudFront, LifecycleReachesTheHandlerThroughItsHooks) {
    auto &h = GameManager::hooks();
    ASSERT_TRUE(h.getBundleKey && h.onCloudFrontResponse && h.setCloudFrontBaseUrl && h.isLocalBundle);
    h.setCloudFrontBaseUrl("http://cdn");
    // The hook has to reach this very `cf`, so the change is read from the object itself.
    EXPECT_EQ(cf->CloudFrontBaseUrl, "http://cdn");
    EXPECT_EQ(h.getBundleKey("zudqrvcrownmints"), "qrv");
}

} // namespace

namespace {

TEST_F(CloudFront, ALongManifestIsLoggedCutWithItsWholeSize) {
    testsupport::LogCapture log;
    // The filler sits in an additional key, which does not keep the entry from being accepted.
    std::string manifest = R"({"ktza/yak":{"fileName":"yakfile","filePath":"p","versionId":"v2","pad":")" +
                           std::string(20000, 'x') + R"("}})";
    EXPECT_TRUE(cf->OnJsonDataFetched(manifest));
    EXPECT_TRUE(log.contains("... (" + std::to_string(manifest.size()) + " bytes)")) << log.joined().substr(0, 200);
}

} // namespace
