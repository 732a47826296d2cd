// The bundle road through the C API: the game scene's loader downloads through the versioned cache
// with progress reports, the load message instantiates the template and clears stale versions;
// failed downloads answer "unavailable" and cache nothing; local bundles come from the content.
#include <gtest/gtest.h>

#include "assets/AssetMapper.h"
#include "assets/CloudFrontUrlHandler.h"
#include "cdn_harness.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

// The game scene's loader in these tests: picks its template by name and notes the hooks it ran.
class CdnTestAssetMapper : public AssetMapper {
public:
    std::string prefabName;
    static inline std::vector<std::string> calls;

    void onEnable() override { InitializeAssetBundles(GetGameBundle()); }
    void LoadAssetsFromBundle() override {
        calls.push_back(dist_SoundFiles.empty() ? "assets" : "assets after clips");
        gamePrefab = GetPrefabFromBundle(prefabName);
    }
    void LoadAudioClipsFromBundle() override {
        calls.push_back("clips");
        AssetMapper::LoadAudioClipsFromBundle();
    }
    void LoadTextAssetsFromBundle() override {
        calls.push_back("texts");
        AssetMapper::LoadTextAssetsFromBundle();
    }
    void OnAssetBundleLoaded() override {
        calls.push_back("loaded");
        rules = assetBundle->load<engine::TextAsset>("rules");
    }
    static inline std::weak_ptr<engine::TextAsset> rules;
};

ENGINE_REGISTER_COMPONENT(CdnTestAssetMapper, "CdnTestAssetMapper") {
    t.base<AssetMapper>();
    t.field("prefabName", &CdnTestAssetMapper::prefabName);
}

namespace {

using namespace cdntest;

class Bundles : public CdnRoad {
protected:
    using CdnRoad::CdnRoad;
    void SetUp() override {
        CdnRoad::SetUp();
        CdnTestAssetMapper::calls.clear();
        cdn.bundle = packFixtureBundle();
        cdn.manifest = cdn.manifestWith("yakfile", "bundles/yak.bundle", "v2");
    }
    void reachTheGameScene() {
        sendDetails();
        ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
        h.take();
        sendAvailable();
        ASSERT_TRUE(runUntilSent("gameAvailable"));
    }
};

TEST_F(Bundles, WholeRoadFromDetailsToTheLoadedGameAndThenACacheHit) {
    // an older version of this bundle file and a folder of another file are cached already
    fs::create_directories(cacheRoot() / "yakfile.old=v1");
    testsupport::writeFile(cacheRoot() / "yakfile.old=v1/bundle", "old");
    fs::create_directories(cacheRoot() / "otherfile.x=v1");
    engine::Engine::get().settings().setString("ktza_yak", "v1");

    reachTheGameScene();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "zudyakrage");
    auto gets = cdn.requests("/cdn/bundles/yak.bundle");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].headers["x-track-id"], "secret-track-7");
    EXPECT_EQ(gets[0].headers["x-session"], "secret-session-9");
    EXPECT_EQ(gets[0].headers["fileSize"], std::to_string(cdn.bundle.size()));

    auto sent = h.take();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], kDownloaded);
    EXPECT_EQ(sent.back(), kAvailableTrue);
    std::vector<int> percents;
    for (std::size_t i = 0; i + 2 < sent.size(); ++i) {
        auto j = OrderedJson::parse(sent[i]);
        ASSERT_EQ(j["type"], "PlexaGameBundleLoading") << sent[i];
        percents.push_back(j["args"]["percent"].get<int>());
    }
    ASSERT_GE(percents.size(), 2u) << "a slow download reports its progress";
    for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_LT(percents[i - 1], percents[i]);
    for (std::size_t i = 0; i + 1 < percents.size(); ++i) EXPECT_LE(percents[i], 98);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(CdnTestAssetMapper::calls, (std::vector<std::string>{"assets", "clips", "texts", "loaded"}));

    auto *mapper = AssetMapper::Instance();
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(mapper->GetPrefabFromBundle("YakGame"), nullptr);   // the bundle is released
    EXPECT_NE(mapper->GetAudioClip("click"), nullptr);
    EXPECT_TRUE(CdnTestAssetMapper::rules.expired()) << "the bundle's texts stay in memory";
    EXPECT_EQ(mapper->GetTextAsset("rules"), "Yak rules\n");
    EXPECT_EQ(mapper->GetTextAsset("none"), "");

    sendLoad();
    EXPECT_EQ(h.take(), (std::vector<std::string>{
                            R"({"type":"plexaOpen","args":{"gameName":"zudyakrage","status":true}})",
                            R"({"type":"gameLoading","args":{"gameName":"zudyakrage","status":true}})"}));
    auto *game = engine::GameObject::findByName("YakGame(Clone)");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->find("Reels"), nullptr);
    EXPECT_FALSE(fs::exists(cacheRoot() / "yakfile.old=v1"));
    EXPECT_TRUE(fs::exists(cacheRoot() / "otherfile.x=v1"));
    EXPECT_EQ(engine::Engine::get().settings().getString("ktza_yak"), "v2");
    // a second load message replaces the instance
    sendLoad();
    h.tick();
    h.take();
    EXPECT_EQ(engine::GameObject::findByName("YakGame(Clone)"), mapper->instantiatedGamePrefab.get());
    auto inUse = cacheEntries();
    ASSERT_EQ(inUse.size(), 3u);   // otherfile's folder, and the version in use with its bundle file

    // A brand the manifest does not know is refused and forgets the entry in use, so a load
    // message after it deletes no cached version.
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","cloudFrontBaseUrl":")" + cdn.base() +
           R"(","brandID":"OTHER"}})");
    EXPECT_EQ(h.take(), std::vector<std::string>{kAvailableFalse});
    sendLoad();
    h.take();
    EXPECT_EQ(cacheEntries(), inUse);

    // The next time the version is served from the cache: no request and no progress.
    sendAvailable();
    ASSERT_TRUE(runUntilSent("gameAvailable"));
    EXPECT_EQ(h.take(), (std::vector<std::string>{kDownloaded, kAvailableTrue}));
    EXPECT_EQ(cdn.requests("/cdn/bundles/yak.bundle").size(), 1u);

    EXPECT_TRUE(h.logged("info PlexaDebug: bundleUrl: " + cdn.base() + "/bundles/yak.bundle?versionId=v2"));
    expectNoTrackingValuesLogged();
}

TEST_F(Bundles, FailedDownloadsAnswerUnavailableAndCacheNothing) {
    struct Case {
        Cdn::Bundle mode;
        std::size_t requests;   // a finished download without a bundle is tried three more times
    } cases[] = {{Cdn::Bundle::NotFound, 1},
                 {Cdn::Bundle::ServerError, 1},
                 {Cdn::Bundle::DropHalfway, 1},
                 {Cdn::Bundle::Truncated, 4}};
    std::size_t before = 0;
    for (auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        cdn.mode = c.mode;
        reachTheGameScene();
        runFor(10);
        auto sent = h.take();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), kAvailableFalse);
        for (auto &t : sent) EXPECT_EQ(t.find("PlexaGameBundleDownloaded"), std::string::npos) << t;
        EXPECT_TRUE(loggedPart("uWebRequest Exception: "));
        auto now = cdn.requests("/cdn/bundles/yak.bundle").size();
        EXPECT_EQ(now - before, c.requests);
        before = now;
        sendLoad();
        EXPECT_EQ(engine::GameObject::findByName("YakGame(Clone)"), nullptr);
        h.take();
        EXPECT_EQ(cacheEntries(), std::vector<std::string>{});
    }
}

std::string answerFor(const std::string &game, bool available) {
    return R"({"type":"gameAvailable","args":{"gameName":")" + game + R"(","status":)" +
           (available ? "true" : "false") + "}}";
}

// Either way a newer request meets the waiting one (answering it false, or waiting for it), each
// is answered once, for its own game, in order, and only the game answered available last is
// instantiated.
class Overlaps : public Bundles, public ::testing::WithParamInterface<GameManager::AvailabilityOverlap> {};

TEST_P(Overlaps, EachAvailabilityRequestGetsOneAnswerForItsGameInOrder) {
    const bool wait = GetParam() == GameManager::AvailabilityOverlap::Wait;
    GameManager::instance()->availabilityOverlap = GetParam();
    sendDetails();
    ASSERT_TRUE(runUntilSent("requestForGameAvailability"));
    h.take();
    auto ask = [&](const std::string &game) {
        h.send(R"({"type":"gameAvailable","args":{"gameName":")" + game + R"(","cloudFrontBaseUrl":")" +
               cdn.base() + R"(","brandID":"KTZA"}})");
    };
    // The answers sent until n came (or 15 s passed) and some frames more; other messages are left out.
    auto answers = [&](std::size_t n) {
        std::vector<std::string> a;
        auto collect = [&] {
            for (auto &t : h.take())
                if (t.find(R"("type":"gameAvailable")") != std::string::npos) a.push_back(t);
        };
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (a.size() < n && std::chrono::steady_clock::now() < end) {
            runFor(1);
            collect();
        }
        runFor(20);
        collect();
        return a;
    };
    const std::string yak = "zudyakrage", none = "nosuchgame";

    // A newer request while the first bundle is still on its way (the first download is slow).
    ask(yak);
    h.tick();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "zudyakrage");
    ask(none);
    EXPECT_EQ(answers(2), (std::vector<std::string>{answerFor(yak, wait), answerFor(none, false)}));
    runFor(40);   // the first download has ended, and answers no one more
    EXPECT_TRUE(answers(0).empty());
    sendLoad();
    EXPECT_EQ(engine::GameObject::findByName("YakGame(Clone)"), nullptr);
    h.take();

    struct Case {
        std::vector<std::string> asked;   // in one frame
        std::vector<std::string> answered;
    } cases[] = {
        {{yak, none}, {answerFor(yak, wait), answerFor(none, false)}},
        {{none, yak}, {answerFor(none, false), answerFor(yak, true)}},
        {{yak, yak}, {answerFor(yak, wait), answerFor(yak, true)}},
        {{yak, none, yak}, {answerFor(yak, wait), answerFor(none, false), answerFor(yak, true)}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.answered.back());
        for (auto &g : c.asked) ask(g);
        EXPECT_EQ(answers(c.answered.size()), c.answered);
        sendLoad();
        EXPECT_EQ(engine::GameObject::findByName("YakGame(Clone)") != nullptr, c.answered.back() == answerFor(yak, true));
        h.take();
    }

    // Under load: many requests a frame, every one answered once and in order, the last one true.
    // Waiting, the requests behind a long queue cancel the one that waits, so which of the others
    // are answered true depends on timing.
    std::vector<std::string> asked;
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 25; ++i) {
            asked.push_back(i % 3 == 1 ? none : yak);
            ask(asked.back());
        }
        h.tick(0.02);
    }
    auto got = answers(asked.size());
    ASSERT_EQ(got.size(), asked.size());
    for (std::size_t i = 0; i + 1 < asked.size(); ++i)
        if (!wait || asked[i] == none) EXPECT_EQ(got[i], answerFor(asked[i], false)) << i;
        else EXPECT_TRUE(got[i] == answerFor(yak, false) || got[i] == answerFor(yak, true)) << i << got[i];
    EXPECT_EQ(got.back(), answerFor(yak, true));
}

INSTANTIATE_TEST_SUITE_P(Policies, Overlaps,
                         ::testing::Values(GameManager::AvailabilityOverlap::Cancel,
                                           GameManager::AvailabilityOverlap::Wait),
                         [](const auto &info) {
                             return info.param == GameManager::AvailabilityOverlap::Wait ? "Wait" : "Cancel";
                         });

// A content folder of its own with the bundle packed where local bundles are looked for.
std::string localContent() {
    static fs::path dir = fs::temp_directory_path() / ("casino-cdn-local-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(fixture("content"), dir, fs::copy_options::recursive);
    fs::create_directories(dir / "AssetBundles/plexagamesDev/Android");
    testsupport::writeFile(dir / "AssetBundles/plexagamesDev/Android/yak", packFixtureBundle());
    return dir.string();
}

class LocalBundles : public Bundles {
protected:
    LocalBundles() : Bundles(localContent()) {}
    ~LocalBundles() override {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("casino-cdn-local-" + std::to_string(::getpid())), ec);
    }
};

TEST_F(LocalBundles, AreOpenedFromTheContentFolderWithoutTheCdn) {
    CloudFrontUrlHandler::Instance()->IsLocalBundle = true;
    sendAvailable();   // no manifest at all
    ASSERT_TRUE(runUntilSent("gameAvailable"));
    EXPECT_EQ(h.take(), (std::vector<std::string>{kDownloaded, kAvailableTrue}));
    sendLoad();
    EXPECT_NE(engine::GameObject::findByName("YakGame(Clone)"), nullptr);
    EXPECT_TRUE(cdn.requests("/cdn/bundles/yak.bundle").empty());
    EXPECT_EQ(cacheEntries(), std::vector<std::string>{});
}

} // namespace
