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

// A manifest that can't be had is asked for four times in all, after pauses of 1, 2 and 4 s; then
// the host is asked for a game and hears "unavailable", until a later manifest reads.
TEST_F(Manifest, AFailedFetchIsTriedAgainThenTheHostGoesOnWithoutGames) {
    struct Case {
        const char *name;
        int status;
        const char *body;
        bool refused;
    } cases[] = {{"404", 404, "{}", false},
                 {"500", 500, "{}", false},
                 {"not JSON", 200, "<html>", false},
                 {"refused", 200, "{}", true}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        cdn.manifestStatus = c.status;
        cdn.manifest = c.body;
        std::size_t before = cdn.requests("/cdn/manifest.json").size();
        double start = engine::Engine::get().timeState().realtime;
        if (c.refused)
            h.send(R"({"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":"http://127.0.0.1:1/cdn",)"
                   R"("cloudFrontJsonFileName":"manifest.json","cloudFrontJsonVersionId":"m1"}})");
        else
            sendDetails();
        ASSERT_TRUE(runUntilSent("requestForGameAvailability", 60));
        auto sent = h.take();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind(R"({"type":"requestForGameAvailability")", 0), 0u) << sent[0];
        EXPECT_GE(engine::Engine::get().timeState().realtime - start, 7.0);
        EXPECT_EQ(cdn.requests("/cdn/manifest.json").size() - before, c.refused ? 0u : 4u);
        EXPECT_TRUE(loggedPart("no manifest after 4 tries"));
        sendAvailable();
        h.tick();
        EXPECT_EQ(h.take(), std::vector<std::string>{kAvailableFalse});
    }
    // A later manifest that reads makes games available again.
    cdn.manifestStatus = 200;
    cdn.manifest = cdn.manifestWith("yakfile", "bundles/yak.bundle", "v2");
    sendDetails();
    ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
    h.take();
    sendAvailable();
    h.tick();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "zudyakrage");
}

// A newer manifest stops the tries for the older one.
TEST_F(Manifest, NewDetailsReplaceAFetchThatIsBeingTriedAgain) {
    cdn.manifestStatus = 500;
    sendDetails();
    runFor(60);   // the first try failed; the second waits
    cdn.manifestStatus = 200;
    cdn.manifest = cdn.manifestWith("yakfile", "bundles/yak.bundle", "v2");
    sendDetails();
    ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
    runFor(500);   // 10 s: what is left of the older fetch sends nothing
    EXPECT_EQ(h.take(), std::vector<std::string>{kAskForGame});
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
