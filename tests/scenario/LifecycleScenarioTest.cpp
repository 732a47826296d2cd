// Availability, scene loads, the load message, unload and close, orientation and language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ModuleHarness.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "host/DontDestroyOnLoadObjects.h"
#include "screen/Execution.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"

using engine::Screen;
using engine::ScreenOrientation;

namespace {

// A CDN handler stand-in: records its calls and answers with a manifest entry for "ktza/yak".
struct FakeCdn {
    // Holds "base <url>" and "key <key>" in call order. Tests compare the whole list or index into
    // it, so a hook that records an extra entry shifts what they read.
    std::vector<std::string> calls;
    // The answer to the latest key. An unknown key empties both, so an entry found for one game
    // cannot leak into the next request.
    std::string url, version;
    // When true, the bundle counts as present without a manifest entry, so a scene can load
    // whatever the brand.
    bool local = false;
    // The hooks capture this object's address, so it has to stay in place and alive for as long as
    // they may be called.
    void install() {
        auto &hk = GameManager::hooks();
        hk.setCloudFrontBaseUrl = [this](const std::string &u) { calls.push_back("base " + u); };
        // rfind with position 0 is a starts-with test, so "zudyakrage" and "zudyakragepa" both
        // give "Yak", while other ids serve as their own key. The capital Y is deliberate input:
        // the expected key is "ktza/yak", so the lower-casing has to happen in the code under
        // test.
        hk.getBundleKey = [](const std::string &id) { return id.rfind("zudyakrage", 0) == 0 ? std::string("Yak") : id; };
        hk.onCloudFrontResponse = [this](const std::string &key) {
            calls.push_back("key " + key);
            if (key == "ktza/yak" || key == "ktza/zudamberjetroulette") {
                url = "bundles/yak";
                version = "v1";
            } else {
                url.clear();
                version.clear();
            }
        };
        hk.isLocalBundle = [this] { return local; };
        hk.cloudFrontBundleUrl = [this] { return url; };
        hk.cloudFrontVersionId = [this] { return version; };
    }
};

// Runs the module with recording hooks. What the module does to the game side lands in calls,
// manifest traffic in cdn.calls, and messages for the host in the harness, where take() returns
// and empties them.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can use the module
        // without checking it again.
        ASSERT_NE(h.module, nullptr);
        auto &hk = GameManager::hooks();
        hk.stopAllPausableSounds = [this] { calls.push_back("stopPausable"); };
        hk.stopMusic = [this] { calls.push_back("stopMusic"); };
        hk.releaseUnusedAssets = [this] { calls.push_back("release"); };
        hk.loadGamePrefab = [this] {
            calls.push_back("prefab");
            return true;
        };
        cdn.install();
        // The first frame produces start-up messages. They are drained here so that each test sees
        // only what its own messages cause.
        h.tick();
        h.take();
    }
    // The game's scene loads, and its loader (none in these scenes) is taken to report it available.
    void makeAvailable(const std::string &game) {
        // Local mode avoids the need for a manifest entry, as the message carries no brand. It is
        // switched off again below so that later requests in the test go through the manifest.
        cdn.local = true;
        h.send(R"({"type":"gameAvailable","args":{"gameName":")" + game + R"("}})");
        h.tick();
        // The answer is tied to the request still pending, so it must come after the message that
        // creates that request.
        h.gm().AnswerGameAvailability(h.gm().PendingAvailabilityRequest(), true);
        cdn.local = false;
        h.take();
        // The request itself records the two sound stops. Clearing them lets a test compare calls
        // with just what follows.
        calls.clear();
    }
    ModuleHarness h;
    FakeCdn cdn;
    // Order matters: tests compare this with exact sequences such as "stopMusic" before "release".
    std::vector<std::string> calls;
};

TEST_F(Lifecycle, AvailableGameLoadsItsSceneAndSendsNothingYet) {
    // Switched on first so that the false checked below proves the request turned it off, rather
    // than that it was never on.
    h.gm().ResetBonusSpinFeature(true);
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudamberjetroulette","cloudFrontBaseUrl":"https://cdn","brandID":"KTZA"}})");
    // Checked before any tick: the sounds stop while the message is handled, not when the scene
    // arrives a frame later.
    EXPECT_EQ(calls, (std::vector<std::string>{"stopPausable", "stopMusic"}));
    EXPECT_FALSE(h.gm().IsBonusSpinFeatureActive);
    EXPECT_EQ(cdn.calls, (std::vector<std::string>{"base https://cdn", "key ktza/zudamberjetroulette"}));
    h.tick();
    // The scene's name differs from the game id, so the id has to be mapped and cannot be used as
    // a scene name directly.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "zudeuroroulettepro");
    // Loading the scene is not an answer. The positive reply waits until AnswerGameAvailability is
    // called, as makeAvailable does.
    EXPECT_TRUE(h.take().empty());
    // The persistent object came along: the host still reaches the dispatcher.
    h.send(R"({"type":"unloadGame","args":{}})");
    // The message carried no gameName, so the name in the reply is the one remembered from the
    // gameAvailable request.
    EXPECT_EQ(h.take(),
              std::vector<std::string>{R"({"type":"gameUnloaded","args":{"gameName":"zudamberjetroulette","status":true}})"});
}

TEST_F(Lifecycle, ManifestKeyIsTheLowerCasedBrandAndBundleName) {
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudyakragepa","cloudFrontBaseUrl":"u","brandID":"KTZA"}})");
    // Entry 0 is the base address, entry 1 the key. "KTZA" and "Yak" become "ktza/yak"; the id's
    // "pa" ending plays no part in the key or in the scene name below.
    EXPECT_EQ(cdn.calls.at(1), "key ktza/yak");
    h.tick();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "zudyakrage");
}

TEST_F(Lifecycle, UnavailableGamesAnswerFalseAndKeepTheScene) {
    struct Case {
        const char *message;
        // Tells the rejections apart: false means the request was refused before the manifest was
        // consulted, true that the missing entry was the reason.
        bool touchesCdn;
    } cases[] = {
        // A scene name is not a game id.
        {R"({"type":"gameAvailable","args":{"gameName":"zudvelvetblackjack","brandID":"KTZA"}})", false},
        // Accepted id, scene not built in.
        {R"({"type":"gameAvailable","args":{"gameName":"zudblackjack","brandID":"KTZA"}})", false},
        // Built in but no manifest entry for this brand.
        {R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack","brandID":"OTHER"}})", true},
        {R"({"type":"gameAvailable","args":{}})", false},
    };
    for (auto &c : cases) {
        calls.clear();
        cdn.calls.clear();
        // Switched on again for each case, since the request before it has turned it off.
        h.gm().ResetBonusSpinFeature(true);
        h.send(c.message);
        h.tick();
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "0SplashScreen") << c.message;
        // Even a refused request stops the sounds, so the host cannot count on a failed request
        // leaving the current audio alone.
        EXPECT_EQ(calls, (std::vector<std::string>{"stopPausable", "stopMusic"})) << c.message;
        EXPECT_FALSE(h.gm().IsBonusSpinFeatureActive);
        EXPECT_EQ(!cdn.calls.empty(), c.touchesCdn) << c.message;
        auto out = h.take();
        // Exactly one reply for each refusal, including the request with no gameName at all.
        ASSERT_EQ(out.size(), 1u) << c.message;
        OrderedJson sent = OrderedJson::parse(out[0]);
        EXPECT_EQ(sent["type"], "gameAvailable");
        EXPECT_EQ(sent["args"]["status"], false);
    }
    EXPECT_EQ(h.take().size(), 0u);
}

TEST_F(Lifecycle, LocalBundleNeedsNoManifestEntry) {
    // The brand below has no manifest entry, so without this flag the request would be refused
    // like the "OTHER" case above.
    cdn.local = true;
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack","brandID":"NOPE"}})");
    h.tick();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "zudsliderblackjack");
    EXPECT_TRUE(h.take().empty());
}

TEST_F(Lifecycle, AGameSceneCopyOfThePersistentObjectChangesNothing) {
    GameManager *first = &h.gm();
    cdn.local = true;
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack"}})");
    // Taken after the request and before the frames, so the three ticks account for exactly three
    // more calls. A second manager asking on creation or in its own frames would push the count
    // past that.
    int asked = h.autorotateCalls;
    for (int i = 0; i < 3; ++i) h.tick();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "zudsliderblackjack");
    EXPECT_TRUE(h.take().empty());   // no second "initialised"
    EXPECT_EQ(h.autorotateCalls, asked + 3);
    EXPECT_EQ(GameManager::instance(), first);
    // Checking instance() alone would miss a duplicate that exists without having taken over.
    EXPECT_EQ(engine::findObjectsOfType<GameManager>().size(), 1u);
    h.send(R"({"type":"plexaClose","args":{}})");
    EXPECT_EQ(h.take(),
              std::vector<std::string>{R"({"type":"plexaClose","args":{"gameName":"zudsliderblackjack","status":true}})"});
}

TEST_F(Lifecycle, WithoutACdnHandlerNoGameIsAvailable) {
    // Clears all the hooks, the fixture's sound and prefab recorders included, so the reply is the
    // only thing left to check.
    GameManager::hooks() = LifecycleHooks{};
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack","brandID":"KTZA"}})");
    h.tick();
    EXPECT_EQ(h.take(),
              std::vector<std::string>{R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack","status":false}})"});
}

TEST_F(Lifecycle, LoadMessageReportsKeepsTheDataAndInstantiatesUnlessBonusSpinsRun) {
    // A load instantiates only the game last reported available, so without this step the "prefab"
    // call below would not happen.
    makeAvailable("zudyakrage");
    h.send(R"({"type":"loadGame","args":{"gameName":"zudyakrage","brandID":"KTZA","state_name":"nj","minBetAmount":10}})");
    EXPECT_EQ(h.take(), (std::vector<std::string>{R"({"type":"plexaOpen","args":{"gameName":"zudyakrage","status":true}})",
                                                  R"({"type":"gameLoading","args":{"gameName":"zudyakrage","status":true}})"}));
    // Exactly one entry: loading neither stops sounds nor releases assets.
    EXPECT_EQ(calls, std::vector<std::string>{"prefab"});
    EXPECT_EQ(h.gm().GameBrandId, std::optional<std::string>("KTZA"));
    EXPECT_EQ(h.gm().GameState, std::optional<std::string>("nj"));
    ASSERT_TRUE(h.gm().gameLoadData);
    // The whole message is kept, not just its arguments, hence the step through "args".
    EXPECT_EQ((*h.gm().gameLoadData)["args"]["minBetAmount"], 10);

    calls.clear();
    // With bonus spins active the host still gets both reports and the new data replaces the old
    // (10 becomes 20), but no prefab is instantiated.
    h.gm().ResetBonusSpinFeature(true);
    h.send(R"({"type":"loadGame","args":{"gameName":"zudyakrage","minBetAmount":20}})");
    EXPECT_EQ(h.take().size(), 2u);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ((*h.gm().gameLoadData)["args"]["minBetAmount"], 20);
    // A field missing from the newer message falls back to "default"; "KTZA" and "nj" are not
    // carried over from the first load.
    EXPECT_EQ(h.gm().GameBrandId, std::optional<std::string>("default"));
    EXPECT_EQ(h.gm().GameState, std::optional<std::string>("default"));
}

TEST_F(Lifecycle, UnloadAndCloseStopMusicKillTweensReleaseAssetsThenReport) {
    float value = 0;
    bool completed = false;
    // Runs from 0 to 5 over ten seconds, so after the single tick below it is still far from its
    // end. Reaching 5 and completing can then only come from leaving the game.
    engine::tween::to([&] { return value; }, [&](float v) { value = v; }, 5.f, 10.f)->onComplete([&] {
        completed = true;
    });
    h.tick();
    auto &tweens = engine::Engine::get().service<engine::TweenManager>();
    ASSERT_EQ(tweens.activeCount(), 1u);
    auto &resources = engine::Engine::get().service<engine::Resources>();
    // Kept in a variable so that the asset is still in use when the unload releases unused ones.
    auto held = resources.load<engine::JsonAsset>("Languages/DE");
    ASSERT_TRUE(held);
    // The result is dropped at once, which makes this table the one the release is expected to
    // remove.
    resources.load<engine::JsonAsset>("Languages/EN");
    std::size_t loaded = resources.loadedCount();
    h.send(R"({"type":"unloadGame","args":{"gameName":"zudyakrage"}})");
    EXPECT_TRUE(completed);
    // Killing the tween first moves it to its end value and runs its completion callback; it is
    // not just abandoned halfway.
    EXPECT_EQ(value, 5.f);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(resources.loadedCount(), loaded - 1);   // the table nothing holds is gone
    // The same object comes back, so the held asset was kept and not reloaded.
    EXPECT_TRUE(resources.load<engine::JsonAsset>("Languages/DE") == held);
    EXPECT_EQ(calls, (std::vector<std::string>{"stopMusic", "release"}));
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"gameUnloaded","args":{"gameName":"zudyakrage","status":true}})"});
    calls.clear();
    // No gameName here: the reply below repeats "zudyakrage", the name given by the unload before
    // it.
    h.send(R"({"type":"plexaClose","args":{}})");
    EXPECT_EQ(calls, (std::vector<std::string>{"stopMusic", "release"}));
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"plexaClose","args":{"gameName":"zudyakrage","status":true}})"});
    // Neither message changes the scene by itself.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "0SplashScreen");
}

// A game mid-round: a tween and a delayed call that each send a request when they finish, unless the
// game was left.
class MidRoundGame : public engine::Component {
public:
    // Owned by the test, and must be set before startRound, because the callbacks use it without a
    // null check.
    std::vector<std::string> *trace = nullptr;
    // Set by the leave event and read by finish, so it must turn true before the tweens are
    // completed or a request would go out for a game already left.
    bool left = false;
    // A member rather than a local, because the event arrives long after startRound has returned.
    engine::Subscription leftSub;
    void startRound() {
        leftSub = engine::Subscription(GameManager::OnGameLeft, [this] {
            left = true;
            trace->push_back("left");
        });
        // The values go nowhere; only the completion matters. The test runs 50 frames of 0.05 s,
        // 2.5 s in all, so a ten-second tween can finish there only because leaving completes it.
        engine::tween::to([] { return 0.f; }, [](float) {}, 1.f, 10.f)->onComplete([this] { finish("tween"); });
        // Half a second is well within those 2.5 s. The delayed call therefore still fires after
        // the game was left, and left is what keeps it from sending.
        Casino::Utilities::Execution::Instance()->Wait(0.5f, [this] { finish("delayed"); }, false, this);
    }
    // Records the call before testing left, so the trace shows that a callback ran even when it
    // sent nothing.
    void finish(const std::string &what) {
        trace->push_back(what);
        if (!left)
            GameManager::instance()->SendMessageToHub(
                R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{}}})");
    }
};

TEST_F(Lifecycle, LeavingTellsTheGameBeforeItsTweensCompleteAndBeforeTheHostHears) {
    std::vector<std::string> trace;
    for (std::string leave : {R"({"type":"unloadGame","args":{"gameName":"zudyakrage"}})",
                              R"({"type":"plexaClose","args":{"gameName":"zudyakrage"}})"}) {
        SCOPED_TRACE(leave);
        trace.clear();
        auto *game = engine::GameObject::create("Game")->addComponent<MidRoundGame>();
        game->trace = &trace;
        game->startRound();
        h.tick();
        // Empties the outgoing messages, which the "sent" entry below relies on to count from
        // zero.
        h.take();
        // Subscribed after the game's own handler, so its entry follows "left". "sent 0" shows
        // that the host's reply had not gone out when the event fired.
        auto sub = engine::Subscription(GameManager::OnGameLeft, [&] { trace.push_back("sent " + std::to_string(h.out.size())); });
        h.send(leave);
        for (int i = 0; i < 50; ++i) h.tick(0.05);   // past the delayed call's time
        EXPECT_EQ(trace, (std::vector<std::string>{"left", "sent 0", "tween", "delayed"}));
        auto out = h.take();
        // One message is the reply to leaving. Either callback sending its request would make it
        // two or more.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].find("NewSpinRequest"), std::string::npos);
        // Destruction takes effect with the next tick, so the second pass starts without the first
        // game still listening.
        engine::destroy(game->gameObject());
        h.tick();
    }
}

TEST_F(Lifecycle, BetLimitsInAGameSceneOnlyReachTheEvent) {
    cdn.local = true;
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudsliderblackjack"}})");
    h.tick();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "zudsliderblackjack");
    // Counts deliveries: subscribers get the limits once, while the manager, being in a game
    // scene, stores nothing.
    int seen = 0;
    auto t = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &) { ++seen; });
    h.send(R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{}}})");
    // The handler refers to a local variable, so it must be removed before the test returns.
    GameManager::OnServerMessageReceived.unsubscribe(t);
    EXPECT_FALSE(h.gm().betLimitData);
    EXPECT_EQ(seen, 1);
}

TEST_F(Lifecycle, SecondCopyOfThePersistentObjectDestroysItself) {
    DontDestroyOnLoadObjects *first = DontDestroyOnLoadObjects::surviving();
    ASSERT_NE(first, nullptr);
    engine::GameObject *copy = engine::GameObject::create("Copy");
    copy->addComponent<DontDestroyOnLoadObjects>();
    // The copy notices the survivor and goes during this frame. The lookup by name shows that the
    // whole object is gone, not only the component.
    h.tick();
    EXPECT_EQ(DontDestroyOnLoadObjects::surviving(), first);
    EXPECT_EQ(engine::GameObject::findByName("Copy"), nullptr);
}

// ---- Orientation ----------------------------------------------------------------------------------

TEST(Orientation, PolicyAsksTheHostOnceAFrameAndFollowsItsAnswer) {
    ModuleHarness h;
    // Read before any tick, so it holds only the call made on creation; the later counts are
    // relative to it.
    int created = h.autorotateCalls;
    EXPECT_EQ(created, 1);   // when GameManager is created
    // System auto-rotation off: the current portrait is fixed and every rotation switched off.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(Screen::autoRotation());
    EXPECT_FALSE(Screen::autorotateToPortrait() || Screen::autorotateToPortraitUpsideDown() ||
                 Screen::autorotateToLandscapeLeft() || Screen::autorotateToLandscapeRight());
    h.tick();
    h.tick();
    h.tick();
    EXPECT_EQ(h.autorotateCalls, created + 3);

    // The new answer has no effect until the next tick, when the policy asks again.
    h.autorotateAnswer = 1;
    h.tick();
    EXPECT_TRUE(Screen::autoRotation());
    EXPECT_TRUE(Screen::autorotateToPortrait() && Screen::autorotateToPortraitUpsideDown() &&
                Screen::autorotateToLandscapeLeft() && Screen::autorotateToLandscapeRight());
    // With all four rotations permitted, turning the device turns the screen at once, without a
    // tick.
    Screen::setDeviceOrientation(engine::DeviceOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_GT(Screen::width(), Screen::height());

    // Auto-rotation off again while in landscape-right: left as it is, permissions off.
    h.autorotateAnswer = 0;
    h.tick();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_FALSE(Screen::autorotateToPortrait() || Screen::autorotateToPortraitUpsideDown() ||
                 Screen::autorotateToLandscapeLeft() || Screen::autorotateToLandscapeRight());
    // Turning the device back does nothing now, which shows that the permissions are really off
    // and not just reported so.
    Screen::setDeviceOrientation(engine::DeviceOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
}

TEST(Orientation, HostForcedOrientationStopsThePolicyUntilAutoIsAskedFor) {
    ModuleHarness h;
    h.tick();
    struct Case {
        const char *value;
        ScreenOrientation expected;
        // Stays true in all four cases, the unknown code included: 7 neither sets a new
        // orientation nor lifts the force set before it.
        bool forced;
    } cases[] = {
        {"2", ScreenOrientation::LandscapeLeft, true},
        {"\"1\"", ScreenOrientation::Portrait, true},
        {"\"2\"", ScreenOrientation::LandscapeLeft, true},
        {"7", ScreenOrientation::LandscapeLeft, true},   // unknown code: nothing changes
    };
    // The cases share one module and build on each other: the last expects LandscapeLeft because
    // the third left it there.
    for (auto &c : cases) {
        // The value is pasted in as raw JSON, so "2" becomes a number and "\"2\"" a string. Both
        // forms must work.
        h.send(std::string(R"({"type":"setAndroidOrientation","args":{"orientation":)") + c.value + "}}");
        EXPECT_EQ(Screen::orientation(), c.expected) << c.value;
        EXPECT_EQ(h.gm().IsForceOrientation, c.forced) << c.value;
    }
    int before = h.autorotateCalls;
    // An answer that would switch auto-rotation on, so a policy still running would show up in the
    // state as well as in the call count.
    h.autorotateAnswer = 1;
    h.tick();
    h.tick();
    EXPECT_EQ(h.autorotateCalls, before);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    // Code 3 lifts the force immediately, but the host is first asked again in the following
    // frame.
    h.send(R"({"type":"setAndroidOrientation","args":{"orientation":3}})");
    EXPECT_FALSE(h.gm().IsForceOrientation);
    h.tick();
    EXPECT_EQ(h.autorotateCalls, before + 1);
    EXPECT_TRUE(Screen::autoRotation());

    // A value whose text form is no integer drops the message.
    int seen = 0;
    // The event fires for messages that were accepted, so the count tells how many of the three
    // below got through.
    auto t = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &) { ++seen; });
    h.send(R"({"type":"setAndroidOrientation","args":{"orientation":"two"}})");
    h.send(R"({"type":"setAndroidOrientation","args":{"orientation":2.5}})");
    // Surrounding blanks are tolerated: " 1 " reads as 1. It is the one message counted, and it
    // moves the screen from LandscapeLeft to Portrait.
    h.send(R"({"type":"setAndroidOrientation","args":{"orientation":" 1 "}})");
    GameManager::OnServerMessageReceived.unsubscribe(t);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

// ---- Languages ------------------------------------------------------------------------------------

TEST(Languages, HostLanguageAppliesNowAndToEveryLaterScene) {
    ModuleHarness h;
    h.tick();
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "Hello");
    // No tick follows: the new table is in use as soon as the message has been handled.
    h.send(R"({"type":"localizationInfo","args":{"language":"PTBR"}})");
    EXPECT_EQ(GameManager::sLocale, "PTBR");
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "Olá");
    h.send(R"({"type":"localizationInfo","args":{"language":"ptbr"}})");
    // The locale keeps the spelling the host sent, while the lookup of the language ignores case,
    // so code comparing sLocale must allow for both forms.
    EXPECT_EQ(GameManager::sLocale, "ptbr");
    EXPECT_EQ(LanguageSelectManager::Instance()->selectedLanguage, LanguageSelectManager::DefaultLanguage::PTBR);
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "Olá");
    // Sent before the scene change, so "Hallo" below shows that the choice outlives the first
    // scene.
    h.send(R"({"type":"localizationInfo","args":{"language":"DE"}})");

    FakeCdn cdn;
    cdn.install();
    h.send(R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","brandID":"KTZA"}})");
    h.tick();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "zudyakrage");
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "Hallo");
    // A key without a text gives an empty string, not the key itself.
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("content_max"), "");
}

} // namespace

namespace {

TEST(Languages, EveryShippedTableReadsAndTheFirstSceneUsesIt) {
    // Uses the shipped content in place of the harness's default, so a faulty language file fails
    // here.
    ModuleHarness h(ModuleHarness::realContent());
    ASSERT_NE(h.module, nullptr);
    h.tick();
    LanguageSelectManager *m = LanguageSelectManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->LanguageSheet.size(), 22u);
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("content_max"), "Max");
    // Amounts are in hundredths: 1000 prints as $10.00 and 250 as $2.50, filling the text in the
    // order given.
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("lowbalance_popup", {1000, 250}, "$"),
              "You need at least $10.00 to play. Your balance is $2.50.");
    namespace fs = std::filesystem;
    int tables = 0;
    for (auto &entry : fs::directory_iterator(ModuleHarness::realContent() + "/resources/Languages")) {
        std::string code = entry.path().stem().string();
        // The file name without its extension must be a known language, or the host could never
        // select the table.
        ASSERT_TRUE(LanguageSelectManager::languageNamed(code)) << code;
        // Parsing with exceptions off gives a discarded value for bad JSON, which the object check
        // below reports with the language code instead of a throw ending the test.
        auto text = OrderedJson::parse(std::ifstream(entry.path()), nullptr, false);
        ASSERT_TRUE(text.is_object()) << code;
        for (auto &[k, v] : text.items()) EXPECT_TRUE(v.is_string()) << code << " " << k;
        h.send(R"({"type":"localizationInfo","args":{"language":")" + code + "\"}}");
        // Equal sizes mean that no entry was lost in loading and that no extra key stayed behind
        // from the table selected before.
        EXPECT_EQ(m->_dist_languageText.size(), text.size()) << code;
        ++tables;
    }
    // Without this, an empty directory would let the loop pass having checked nothing.
    EXPECT_GE(tables, 2);
    // Directory order is unspecified, so the language is set explicitly before its text is
    // checked.
    h.send(R"({"type":"localizationInfo","args":{"language":"PTBR"}})");
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("content_max"), "Máx.");
}

} // namespace

namespace {

TEST_F(Lifecycle, OnlyTheGameReportedAvailableIsInstantiated) {
    const char *load = R"({"type":"loadGame","args":{"gameName":"zudyakrage"}})";
    h.send(load);   // nothing was asked for yet
    EXPECT_TRUE(calls.empty());
    makeAvailable("zudyakrage");
    // Known and built in, but not the game reported available, so it is not instantiated.
    h.send(R"({"type":"loadGame","args":{"gameName":"zudsliderblackjack"}})");
    EXPECT_TRUE(calls.empty());
    h.send(load);
    EXPECT_EQ(calls, std::vector<std::string>{"prefab"});
    // A newer request that fails leaves no game to instantiate.
    calls.clear();
    // Refused without a tick. It still replaces the earlier request, so "zudyakrage" no longer
    // counts as available.
    h.send(R"({"type":"gameAvailable","args":{"gameName":"nosuchgame"}})");
    h.take();
    // The refused request recorded its sound stops, which would otherwise hide whether the load
    // added anything.
    calls.clear();
    h.send(load);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(h.take().size(), 2u);   // the host still hears "plexaOpen" and "gameLoading"
}

TEST_F(Lifecycle, AGameThatAsksForALoadWhileItIsBuiltDoesNotGetOne) {
    makeAvailable("zudyakrage");
    const std::string load = R"({"type":"loadGame","args":{"gameName":"zudyakrage"}})";
    int depth = 0;
    // Replaces the fixture's recorder, so depth is the only count of instantiations from here on.
    GameManager::hooks().loadGamePrefab = [&] {
        ++depth;
        // Sends a load from inside the load being handled. The limit of 50 turns endless recursion
        // into a failed check instead of a stack overflow.
        if (depth < 50) h.gm().messageFromNative(load);
        return true;
    };
    h.send(load);
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(h.logged("warning GameManager: loadGame while the game is being instantiated; dropped"));
    h.send(load);   // the next load is a load again
    // One more, not two: the block ended when the first load returned, and the nested request of
    // this second load is dropped again.
    EXPECT_EQ(depth, 2);
}

} // namespace
