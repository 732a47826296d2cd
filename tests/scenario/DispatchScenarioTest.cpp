// Host messages in, outbound texts out, through the C API.
#include <gtest/gtest.h>

#include "support/ModuleHarness.h"
#include "support/TestSupport.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "host/SliderStates.h"

namespace {

// One event as a handler saw it. The JSON is copied because handlers receive references and the
// tests look at it after the call. The group is the envelope's type; the type is the inner message
// type.
struct Received {
    std::string group, type;
    OrderedJson whole, args;
};

// Started module with the event recorded.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so the tests can use the module without
        // checking it again.
        ASSERT_NE(h.module, nullptr);
        h.tick();
        // The first tick runs the start code, which sends its own message. Taking it here means
        // that each test sees only the texts it caused.
        h.take();
        token = GameManager::OnServerMessageReceived.subscribe(
            [this](const std::string &g, const OrderedJson &w, const std::string &t, const OrderedJson &a) {
                received.push_back({g, t, w, a});
            });
    }
    // The event is static and does not belong to the module, while the handler captures this
    // fixture. Left subscribed, it would be called on a destroyed object by the next test.
    void TearDown() override { GameManager::OnServerMessageReceived.unsubscribe(token); }

    // As a member it is built before SetUp and destroyed after TearDown, so the module is there
    // for the whole life of the subscription.
    ModuleHarness h;
    std::vector<Received> received;
    // Stays 0 if SetUp stops early, and TearDown still runs in that case.
    GameManager::ServerMessageEvent::Token token = 0;
};

// Does not use the fixture, because the fixture has already run the first frame and discarded the
// message this test is about.
TEST(StartUp, SendsInitialisedOnceFromTheFirstSceneOfTheRealContent) {
    ModuleHarness h(ModuleHarness::realContent());
    ASSERT_NE(h.module, nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "0SplashScreen");
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_TRUE(h.take().empty());   // start runs with the first frame
    h.tick();
    // A second frame must not send the message again, so one text is expected after two ticks.
    h.tick();
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"initialised"})"});
    EXPECT_TRUE(h.logged("info PlexaDebug: messageToNative: {\"type\":\"initialised\"}"));
    EXPECT_TRUE(h.logged("info GameManager: Start : Checking LogOnProd Method..."));
    EXPECT_EQ(h.gm().GameLabelId, 1);
    // The list is compared with the content's own file, so adding a scene there needs no change
    // here.
    auto built = OrderedJson::parse(testsupport::readFile(ModuleHarness::realContent() + "/build-list.json"));
    EXPECT_EQ(h.gm().availableSceneInBuild, built.get<std::vector<std::string>>());
    EXPECT_EQ(h.gm().availableSceneInBuild.front(), "0SplashScreen");
    // Before any message the game name is set but empty, while the brand has no value at all. The
    // two states are written differently: an empty name goes out as "" and an unset one as null.
    EXPECT_EQ(h.gm().gameName, std::optional<std::string>(""));
    EXPECT_FALSE(h.gm().GameBrandId.has_value());
}

// Covers missing, wrongly typed and cut-off envelopes, and a "message" without a usable inner
// type. Each one is logged before it is judged, so even the empty text leaves a line, but none
// causes an answer or an event.
TEST_F(Dispatch, EnvelopesThatDoNotFitAreDroppedAfterTheirLogLine) {
    const char *bad[] = {
        R"({"type":"plexaClose"})",
        R"({"args":{}})",
        R"({"type":"plexaClose","args":[]})",
        R"({"type":"plexaClose","args":"x"})",
        R"(["plexaClose"])",
        R"({"type":"plexaClose","args":{})",
        "",
        R"({"type":7,"args":{}})",
        R"({"type":"message","args":{"data":{}}})",
        R"({"type":"message","args":{"messageType":5}})",
    };
    for (const char *m : bad) {
        // Cleared for each text, so a line from an earlier round cannot satisfy the check.
        h.logs.clear();
        h.send(m);
        EXPECT_TRUE(h.logged(std::string("info PlexaDebug: messageFromNative: ") + m)) << m;
    }
    EXPECT_TRUE(h.take().empty());
    EXPECT_TRUE(received.empty());
    // The same type in a proper envelope is answered, which shows that the drops came from the
    // envelope and not from the type. The name is still empty because none of the dropped texts
    // carried one.
    h.send(R"({"type":"plexaClose","args":{}})");
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"plexaClose","args":{"gameName":"","status":true}})"});
}

// Types the module handles itself end there; everything else raises the event, including types it
// does not know. Some types do both: the slider messages change a flag and are still passed on.
TEST_F(Dispatch, PassesOnExactlyTheTypesTheModuleDoesNotHandleItself) {
    struct Case {
        const char *message;
        bool passedOn;
    } cases[] = {
        {R"({"type":"message","args":{"messageType":"NewGameResponse","data":{}}})", true},
        {R"({"type":"lossLimitBreachedPopupHandled","args":{}})", true},
        {R"({"type":"slidersWindowOpen","args":{}})", true},
        {R"({"type":"slidersWindowClose","args":{}})", true},
        {R"({"type":"setAndroidOrientation","args":{"orientation":1}})", true},
        {R"({"type":"somethingNew","args":{"x":1}})", true},
        {R"({"type":"unloadGame","args":{}})", false},
        {R"({"type":"loadGame","args":{}})", false},
        {R"({"type":"gameAvailable","args":{}})", false},
        {R"({"type":"cloudFrontDetails","args":{}})", false},
        {R"({"type":"localizationInfo","args":{}})", false},
        {R"({"type":"UpdatePlexaBalance","args":{}})", false},
        {R"({"type":"plexaClose","args":{}})", false},
        {R"({"type":"PlexaClose","args":{}})", true},   // exact comparison
    };
    for (auto &c : cases) {
        // The recorder adds up across messages, so it is emptied to count just this one.
        received.clear();
        h.send(c.message);
        EXPECT_EQ(received.size(), c.passedOn ? 1u : 0u) << c.message;
    }
}

TEST_F(Dispatch, EventCarriesGroupWholeMessageTypeAndArgs) {
    h.send(R"({"type":"message","args":{"messageType":"NewGameResponse","gameName":"zudyakrage","data":{"a":1}}})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].group, "message");
    EXPECT_EQ(received[0].type, "NewGameResponse");
    EXPECT_EQ(received[0].args["data"]["a"], 1);
    // The args are the same content as the "args" member of the whole message, so a handler may
    // use either.
    EXPECT_EQ(received[0].whole["args"], received[0].args);
    EXPECT_EQ(h.gm().gameName, std::optional<std::string>("zudyakrage"));
    h.send(R"({"type":"other","args":{"messageType":"X"}})");
    // The inner type is left empty even though these args contain a messageType.
    EXPECT_EQ(received.at(1).type, "");   // only "message" has a message type
}

TEST_F(Dispatch, GameNameFollowsEveryMessageThatCarriesOne) {
    // The answer already carries the name from this very message, so the name is taken over before
    // the type is handled.
    h.send(R"({"type":"unloadGame","args":{"gameName":"zudsliderblackjack"}})");
    EXPECT_EQ(h.take(),
              std::vector<std::string>{R"({"type":"gameUnloaded","args":{"gameName":"zudsliderblackjack","status":true}})"});
    // A name that is not a text leaves the game id unset; a message dropped later keeps what it set.
    h.send(R"({"type":7,"args":{"gameName":12}})");
    h.gm().SendReloadGame();
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":null,"status":true}})"});
}

// Fixes the outbound texts byte by byte, including the order of the keys, as the receiver gets
// them as plain text. A type without a handler is used to set the name, so that nothing else
// changes.
TEST_F(Dispatch, EverySenderWritesItsExactText) {
    h.send(R"({"type":"x","args":{"gameName":"zudyakrage"}})");
    GameManager &g = h.gm();
    struct Case {
        // Two details are easy to lose: a percent of 0 is written while -1 leaves the key out, and
        // GameState puts "state" before "gameName". SendMessageToHub adds nothing and passes its
        // text through unchanged.
        std::function<void()> send;
        const char *text;
    } cases[] = {
        {[&] { g.SendGameLoadingStatus("gameLoading"); }, R"({"type":"gameLoading","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameLoadingStatus("requestForGameAvailability"); },
         R"({"type":"requestForGameAvailability","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameLoadingStatus("gameLoaded"); }, R"({"type":"gameLoaded","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameAvailabilityStatus(true); }, R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameAvailabilityStatus(false); }, R"({"type":"gameAvailable","args":{"gameName":"zudyakrage","status":false}})"},
        {[&] { g.SendBundleLoadingStatus("PlexaGameBundleLoading", 0); },
         R"({"type":"PlexaGameBundleLoading","args":{"gameName":"zudyakrage","percent":0}})"},
        {[&] { g.SendBundleLoadingStatus("PlexaGameBundleDownloaded", -1); },
         R"({"type":"PlexaGameBundleDownloaded","args":{"gameName":"zudyakrage"}})"},
        {[&] { g.SendPlexaOpenStatus(); }, R"({"type":"plexaOpen","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameUnloadedStatus(); }, R"({"type":"gameUnloaded","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendPlexaCloseStatus(); }, R"({"type":"plexaClose","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendGameState(toString(SliderStates::GameInProgress)); },
         R"({"type":"GameState","args":{"state":"GameInProgress","gameName":"zudyakrage"}})"},
        {[&] { g.SendActiveGameStatus(); }, R"({"type":"gameActive","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendIdleGameStatus(); }, R"({"type":"gameIdle","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendRequestForDepositeUrl(); }, R"({"type":"openDepositeUrl","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.UpdateAppBalance(); }, R"({"type":"updateAppBalance","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.BalanceDetailReq(); }, R"({"type":"BalanceDetailReq","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendReloadGame(); }, R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.UnfinishedOkayButtonAction(); },
         R"({"type":"unfinishedOkayButtonAction","args":{"gameName":"zudyakrage","status":true}})"},
        {[&] { g.SendUnfinishedGameStartStatus(); }, R"({"type":"unFinishedGameStart"})"},
        {[&] { g.SendMessageToHub(R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{}}})"); },
         R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{}}})"},
    };
    for (auto &c : cases) {
        h.logs.clear();
        c.send();
        // Compares the whole list, so a sender that emits a second text fails too.
        EXPECT_EQ(h.take(), std::vector<std::string>{c.text});
        EXPECT_TRUE(h.logged(std::string("info PlexaDebug: messageToNative: ") + c.text)) << c.text;
    }
}

TEST_F(Dispatch, BundleMessageSetsTheCrashReporterGameName) {
    std::vector<std::string> meta;
    // Key and value are joined, so the check fixes their combined text and not where one ends and
    // the other begins.
    GameManager::hooks().setCrashMetadata = [&](const std::string &k, const std::string &v) { meta.push_back(k + v); };
    h.send(R"({"type":"x","args":{"gameName":"zudyakrage"}})");
    h.gm().SendBundleLoadingStatus("PlexaGameBundleLoading", 40);
    // One entry only: receiving the name does not report it, sending a bundle status does.
    EXPECT_EQ(meta, std::vector<std::string>{"Game Name:zudyakrage"});
}

TEST_F(Dispatch, BonusFreeSpinReplyIsKeptWholeAndTheOldOneEmptiedInPlace) {
    h.send(R"({"type":"message","args":{"messageType":"bonusFreespinResponse","data":{"n":1}}})");
    // Copies the pointer, not the JSON, to stand for code that still holds on to the previous
    // reply.
    auto first = h.gm().bonusFreeSpinsData;
    EXPECT_EQ((*first)["args"]["data"]["n"], 1);
    h.send(R"({"type":"message","args":{"messageType":"bonusFreespinResponse","data":{"n":2}}})");
    // The old object is cleared before a new one takes its place, so a holder of the old reply
    // sees it empty instead of reading outdated spins.
    EXPECT_TRUE(first->empty());
    EXPECT_EQ((*h.gm().bonusFreeSpinsData)["args"]["data"]["n"], 2);
    // Keeping the reply does not consume it: both were also passed on as events.
    EXPECT_EQ(received.size(), 2u);
    // The argument becomes the flag, and the kept reply is emptied in either case that matters
    // here, so turning the feature on starts without old data.
    h.gm().ResetBonusSpinFeature(true);
    EXPECT_TRUE(h.gm().IsBonusSpinFeatureActive);
    EXPECT_TRUE(h.gm().bonusFreeSpinsData->empty());
}

TEST_F(Dispatch, FirstSceneKeepsBetLimitsAndShowsErrorsWithData) {
    h.send(R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[{"betId":1}]}}})");
    ASSERT_TRUE(h.gm().betLimitData);
    // Only the args are kept, without the envelope, unlike the bonus reply above, which is kept
    // whole.
    EXPECT_EQ(*h.gm().betLimitData,
              OrderedJson::parse(R"({"messageType":"BetLimitResponse","data":{"betLimits":[{"betId":1}]}})"));
    EXPECT_EQ(received.size(), 1u);

    std::vector<ErrorResponseInfo> shown;
    GameManager::hooks().showLobbyError = [&](const ErrorResponseInfo &e) { shown.push_back(e); };
    // The actions arrive as an object, and each member becomes a button with its key as the name
    // and its value as the id. The order of the text has to survive, so a JSON type that sorts its
    // keys would put CLOSE before RETRY.
    h.send(R"({"type":"message","args":{"messageType":"error","data":{"message":"k","actions":{"RETRY":2,"CLOSE":1}}}})");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.data.message, "k");
    ASSERT_EQ(shown[0].args.data.actions.size(), 2u);   // in the order of the text
    EXPECT_EQ(shown[0].args.data.actions[0].buttonName, "RETRY");
    EXPECT_EQ(shown[0].args.data.actions[1].buttonActionID, 1);
    EXPECT_EQ(received.size(), 2u);
    // An empty "data" is enough to show the error; it just comes without buttons.
    h.send(R"({"type":"message","args":{"messageType":"error","data":{}}})");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].args.data.actions.empty());
    EXPECT_EQ(received.size(), 3u);
    // Without "data" the error is dropped, not passed on.
    h.send(R"({"type":"message","args":{"messageType":"error"}})");
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(received.size(), 3u);
}

// Follows two flags and the hooks called around the slider window. Opening applies the stored mute
// setting, and closing applies it again and then stops the pausable sounds. Three messages
// therefore give four calls.
TEST_F(Dispatch, HostFlagsAndTheSoundHooks) {
    std::vector<std::string> calls;
    auto &hk = GameManager::hooks();
    hk.setMusicMuteStatus = [&](bool m) { calls.push_back(m ? "mute" : "unmute"); };
    hk.stopAllPausableSounds = [&] { calls.push_back("stopPausable"); };

    h.send(R"({"type":"slidersWindowOpen","args":{}})");
    EXPECT_TRUE(h.gm().IsSliderGameOpen);
    // Changed between two openings to show that the setting is read on each message and not
    // remembered from the first.
    engine::Engine::get().settings().setInt("SM_MusicMute", 1);
    h.send(R"({"type":"slidersWindowOpen","args":{}})");
    h.send(R"({"type":"slidersWindowClose","args":{}})");
    EXPECT_FALSE(h.gm().IsSliderGameOpen);
    EXPECT_EQ(calls, (std::vector<std::string>{"unmute", "mute", "mute", "stopPausable"}));

    h.send(R"({"type":"lossLimitBreachedPopupHandled","args":{}})");
    EXPECT_TRUE(h.gm().IsLossLimitBreached);
    // Loading a game clears the loss limit flag, so it does not carry over into the next game.
    h.send(R"({"type":"loadGame","args":{}})");
    EXPECT_FALSE(h.gm().IsLossLimitBreached);
}

TEST_F(Dispatch, WalletUpdateReachesItsSubscribers) {
    // Without a subscriber the balance is still stored, so code that starts later can read it from
    // the record.
    h.send(R"({"type":"UpdatePlexaBalance","args":{"balance":5}})");   // nobody listens: kept only
    EXPECT_EQ(h.gm()._walletInfoResponseInfo.args.balance, 5);
    std::vector<std::int64_t> seen;
    auto t = h.gm().OnWalletUpdator.subscribe([&](std::int64_t b) { seen.push_back(b); });
    // 2^53 + 1 would change on its way through a double, so the balance has to stay an integer
    // from the text to the handler.
    h.send(R"({"type":"UpdatePlexaBalance","args":{"balance":9007199254740993}})");
    EXPECT_EQ(seen, std::vector<std::int64_t>{9007199254740993});
    // A text, a fraction, a missing value and a number beyond 64 bits do not notify anyone.
    // Subscribers would otherwise take a default such as 0 for a real balance.
    for (const char *bad : {R"({"balance":"12"})", R"({"balance":1.5})", R"({})", R"({"balance":1e300})"})
        h.send(std::string(R"({"type":"UpdatePlexaBalance","args":)") + bad + "}");
    // A negative balance is a valid integer and is reported like any other.
    h.send(R"({"type":"UpdatePlexaBalance","args":{"balance":-250}})");
    EXPECT_EQ(seen, (std::vector<std::int64_t>{9007199254740993, -250}));
    // The handler refers to a local vector, so it must not stay subscribed beyond this test.
    h.gm().OnWalletUpdator.unsubscribe(t);
}

// The address is the base, a slash, the file name and the version id as a query. The header values
// have to reach the module unchanged and at the same time stay out of the log, so both sides are
// checked on one message.
TEST_F(Dispatch, CdnDetailsStartTheManifestFetchAndHideHeaderValuesInTheLog) {
    std::vector<std::string> fetched;
    GameManager::hooks().initFetchCloudFrontJson = [&](const std::string &u) { fetched.push_back(u); };
    std::string m = R"({"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":"https://cdn.example","cloudFrontJsonFileName":"manifest.json","cloudFrontJsonVersionId":"v7","trackingInformation":{"Authorization":"Bearer s3cr3t","X-Id":"42"}}})";
    h.send(m);
    EXPECT_EQ(fetched, std::vector<std::string>{"https://cdn.example/manifest.json?versionId=v7"});
    EXPECT_EQ(h.gm().CloudFrontHeader["Authorization"], "Bearer s3cr3t");
    // Looks through every line, not just the inbound one, since any later step could print the
    // values as well.
    for (auto &l : h.logs) EXPECT_EQ(l.find("s3cr3t"), std::string::npos) << l;
    EXPECT_TRUE(h.logged(
        R"(info PlexaDebug: messageFromNative: {"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":"https://cdn.example","cloudFrontJsonFileName":"manifest.json","cloudFrontJsonVersionId":"v7","trackingInformation":{"Authorization":"***","X-Id":"***"}}})"));

    // Unreadable text: nothing after the key reaches the log.
    h.logs.clear();
    // The text ends in the middle of the headers and does not parse, so masking by value is
    // impossible and the line is cut after the key.
    h.send(R"({"type":"cloudFrontDetails","args":{"trackingInformation":{"Authorization":"s3cr3t")");
    for (auto &l : h.logs) EXPECT_EQ(l.find("s3cr3t"), std::string::npos) << l;

    // Without a version id the details are kept and nothing is fetched.
    h.send(R"({"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":"https://cdn.example","cloudFrontJsonFileName":"m.json"}})");
    // Still the single fetch from the first message.
    EXPECT_EQ(fetched.size(), 1u);
    EXPECT_EQ(h.gm()._cloudFrontJsonResponseInfo.args.cloudFrontJsonFileName, "m.json");
    EXPECT_EQ(h.gm().CloudFrontHeader["X-Id"], "42");   // kept: this message has no headers
    // These details are only taken in; none of the messages above is answered.
    EXPECT_TRUE(h.take().empty());
}

// Feeds in hostile shapes: nesting deep enough to exhaust the stack of a recursive parser, bytes
// that are not valid UTF-8, numbers beyond their fields and values of the wrong kind. What each
// one causes is left open; the module only has to keep running and answer a normal message
// afterwards.
TEST_F(Dispatch, NoInputBreaksTheModule) {
    std::string deep(100000, '[');
    std::string deepObject;
    for (int i = 0; i < 5000; ++i) deepObject += R"({"a":)";
    const std::string bad[] = {
        deep,
        R"({"type":"message","args":{"messageType":"x","data":)" + deep,
        R"({"type":"x","args":{"d":)" + std::string(300, '[') + std::string(300, ']') + "}}",
        deepObject,
        std::string("{\"type\":\"\xff\",\"args\":{}}"),
        R"({"type":"setAndroidOrientation","args":{"orientation":"99999999999"}})",
        R"({"type":"setAndroidOrientation","args":{"orientation":null}})",
        R"({"type":"setAndroidOrientation","args":{}})",
        R"({"type":"UpdatePlexaBalance","args":{"balance":"lots"}})",
        R"({"type":"UpdatePlexaBalance","args":{"balance":1e300}})",
        R"({"type":"gameAvailable","args":{"gameName":[1],"brandID":{}}})",
        R"({"type":"loadGame","args":{"positionalParamters":[1,"a",null,1e20],"gameCurrencyDetails":7}})",
        R"({"type":"localizationInfo","args":{"language":5}})",
        R"({"type":"cloudFrontDetails","args":{"trackingInformation":"x"}})",
    };
    for (const auto &m : bad) {
        h.send(m);
        // A frame after each message also runs whatever was put off to the next tick.
        h.tick();
    }
    // Some of these texts may have been answered, so the queue is emptied before the closing
    // check. The last message brings its own name, because an earlier one replaced it with a list.
    h.take();
    h.send(R"({"type":"plexaClose","args":{"gameName":"zudyakrage"}})");
    EXPECT_EQ(h.take(), std::vector<std::string>{R"({"type":"plexaClose","args":{"gameName":"zudyakrage","status":true}})"});
}

TEST_F(Dispatch, HandlerFailuresAreLoggedAndKeepTheMessageFromNoOtherHandler) {
    // The fixture's recorder subscribed first; one handler that throws a library error and one that
    // throws something else come after it, and a second recorder last.
    auto t1 = GameManager::OnServerMessageReceived.subscribe(
        [](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &a) {
            (void)a.at("missing").get<int>();
        });
    // An int is not derived from std::exception, so catching only that base would let it escape
    // through the C API.
    auto t2 = GameManager::OnServerMessageReceived.subscribe(
        [](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &) { throw 7; });
    int later = 0;
    auto t3 = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &) { ++later; });
    h.send(R"({"type":"message","args":{"messageType":"NewGameResponse"}})");
    // The second message shows that a failing handler stays subscribed and fails again: two
    // messages times two handlers give the four errors counted below.
    h.send(R"({"type":"message","args":{"messageType":"SpinResponse"}})");
    // The event outlives the test, and the last handler refers to a local counter.
    for (auto t : {t1, t2, t3}) GameManager::OnServerMessageReceived.unsubscribe(t);
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(later, 2);
    int errors = 0;
    // A search limited to position 0 tests for a prefix, and the resulting bool is added as 0 or
    // 1.
    for (auto &l : h.logs) errors += l.rfind("error OnServerMessageReceived: a handler of 'message' failed", 0) == 0;
    EXPECT_EQ(errors, 4);
}

// Each way of being dropped has its own reason text, and exactly one warning is allowed, so a
// later stage must not complain about the same message again. The 300 open brackets are also
// invalid JSON, but the depth is reported because it is the more useful reason and is noticed
// first.
TEST_F(Dispatch, EveryDroppedMessageGetsOneWarningWithItsReasonAndLongTextsAreCut) {
    struct Case {
        std::string message, reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"{\"type\":\"\xff\",\"args\":{}}", "not valid JSON"},
        {std::string(300, '['), "nesting deeper than"},
        {"[1]", "not a JSON object"},
        {R"({"args":{}})", "no \"type\""},
        {R"({"type":"x"})", "no \"args\""},
        {R"({"type":"x","args":[]})", "\"args\" is not an object"},
        {R"({"type":7,"args":{}})", "\"type\" is not a text"},
        {R"({"type":"message","args":{"data":{}}})", "a \"message\" without a \"messageType\" text"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.message);
        h.logs.clear();
        h.send(c.message);
        std::vector<std::string> warnings;
        for (auto &l : h.logs)
            if (l.rfind("warning ", 0) == 0) warnings.push_back(l);
        ASSERT_EQ(warnings.size(), 1u);
        // The size is that of the text as received, in bytes. Only the beginning is compared here;
        // the reason is searched for separately below.
        EXPECT_EQ(warnings[0].rfind("warning host message dropped (" + std::to_string(c.message.size()) + " bytes): ", 0), 0u)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    }
    h.logs.clear();
    // Null arguments at the C boundary are dropped with a warning. The lines arrive in the
    // harness's log even when the module itself is null, so logging does not depend on a module
    // instance.
    cm_message_from_native(h.module, nullptr);
    cm_message_from_native(nullptr, "{}");
    cm_tick(nullptr, 0.02);
    EXPECT_TRUE(h.logged("warning cm_message_from_native: no text; dropped"));
    EXPECT_TRUE(h.logged("warning cm_message_from_native: no module; dropped"));
    EXPECT_TRUE(h.logged("warning cm_tick: no module; dropped"));

    // A message of megabytes is logged with its first few kilobytes and its size.
    h.logs.clear();
    // The name alone is 1 MiB, far above the cut.
    std::string big = R"({"type":"x","args":{"gameName":")" + std::string(1 << 20, 'g') + R"("}})";
    h.send(big);
    ASSERT_FALSE(h.logs.empty());
    // Applies to every line of this message, with room for the level, the prefix and the size note
    // beside the kept text.
    for (auto &l : h.logs) EXPECT_LE(l.size(), 4200u);
    // The reported size belongs to the whole log text and so includes the 31 characters of
    // "PlexaDebug: messageFromNative: " in front of the message.
    EXPECT_NE(h.logs[0].find("... (" + std::to_string(big.size() + 31) + " bytes)"), std::string::npos) << h.logs[0].substr(0, 100);
}

} // namespace
