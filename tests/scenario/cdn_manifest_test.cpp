// The CDN manifest through the C API: the fetch with the host's tracking headers, the question for
// a game, and manifests and entries that can't be used.
#include <gtest/gtest.h>

#include "cdn_harness.h"

namespace {

using namespace cdntest;
using Manifest = CdnRoad;

TEST_F(Manifest, FetchCarriesTheTrackingHeadersAndAsksTheHostForAGame) {
    cdn.manifest = cdn.manifestWith("yakfile", "bundles/yak.bundle", "v2");
    sendDetails();
    ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
    EXPECT_EQ(h.take(), std::vector<std::string>{kAskForGame});
    auto gets = cdn.requests("/cdn/manifest.json");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].headers["x-track-id"], "secret-track-7");
    EXPECT_EQ(gets[0].headers["x-session"], "secret-session-9");
    EXPECT_TRUE(h.logged("info PlexaDebug: FetchJson: " + cdn.base() + "/manifest.json?versionId=m1"));
    expectNoTrackingValuesLogged();
}

TEST_F(Manifest, AnHttpErrorIsLoggedAndTheHostIsNotAsked) {
    for (int status : {404, 500}) {
        cdn.manifestStatus = status;
        sendDetails();
        runFor(40);
        EXPECT_EQ(h.take(), std::vector<std::string>{}) << status;
        EXPECT_TRUE(loggedPart("PlexaWebRequest Exception: ")) << status;
    }
    ASSERT_EQ(cdn.requests("/cdn/manifest.json").size(), 2u);
}

TEST_F(Manifest, UnusableManifestsAndEntriesMakeTheGameUnavailable) {
    for (std::string manifest : {std::string("not json"), std::string("[1]"),
                                 cdn.manifestWith("../yakfile", "bundles/yak.bundle", "v2"),
                                 cdn.manifestWith("yak/file", "bundles/yak.bundle", "v2"),
                                 cdn.manifestWith("yakfile", "bundles/../../yak.bundle", "v2"),
                                 cdn.manifestWith("yakfile", "bundles/yak.bundle", "v2/../x"),
                                 cdn.manifestWith("yakfile", "bundles/yak.bundle", std::string("v2\0x", 4)),
                                 cdn.manifestWith("yakfile", "bundles/yak.bundle", "")}) {
        SCOPED_TRACE(manifest);
        cdn.manifest = manifest;
        sendDetails();
        ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
        h.take();
        sendAvailable();
        h.tick();
        EXPECT_EQ(h.take(), std::vector<std::string>{kAvailableFalse});
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "0SplashScreen");
    }
    EXPECT_TRUE(cdn.requests("/cdn/bundles/yak.bundle").empty());
    EXPECT_EQ(cacheEntries(), std::vector<std::string>{});
}

} // namespace
