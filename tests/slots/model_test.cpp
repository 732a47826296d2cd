// The slot model's dispatch: reel-set tables, replies that do not fit, stale replies, the response
// time-out, server errors and unfinished games.
#include "SlotTestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ErrorUIHandler.h"
#include "slots/AlertUIHandler.h"

namespace {

using slottest::SlotFixture;
using Casino::Slots::AlertUIHandler;

// Adds lookups for the two kinds of message panel. They search the scene on each call, so a test
// sees the panels that exist at that moment and should not keep a pointer across a step that may
// remove one.
struct Model : SlotFixture {
    std::vector<AlertUIHandler *> alerts() { return engine::findObjectsOfType<AlertUIHandler>(); }
    // Joins the title and the text of the last alert found, which lets one comparison check both.
    // Without an alert it gives an empty string, so a missing alert fails the comparison instead
    // of crashing.
    std::string alertText() {
        auto a = alerts();
        return a.empty() ? std::string() : a.back()->titleText->text + "|" + a.back()->descriptionText->text;
    }
    ErrorUIHandler *errorPanel() { return engine::findObjectOfType<ErrorUIHandler>(); }
};

// The page depends on both inputs: for the same id MI gives 1, wv gives 2 and nj gives 0, while
// other ids give 3 or 1 in nj. Upper and lower case both appear among the states.
TEST_F(Model, RulesPageIdFollowsTheGameIdAndJurisdiction) {
    struct Case {
        const char *id, *state;
        int expected;
    } cases[] = {{"zudyakragepa", "MI", 1}, {"zudyakragepa", "wv", 2}, {"zudyakragepa", "nj", 0},
                 {"zudyakrage", "nj", 3},   {"zudqrvcrownmints", "nj", 1}, {"zudhalvenorcoinwhirlpa", "nj", 0}};
    for (const auto &c : cases) {
        TearDown();
        SetUp();
        // Set before the load, since the page id is checked straight after it.
        gm->GameState = c.state;
        load(c.id, slottest::loadMessage(c.id));
        EXPECT_EQ(info().CurrentGameId, c.expected) << c.id << " " << c.state;
    }
}

// The state name from the load message selects which auto-spin choices are loaded. A name that
// tries to climb out of its folder must leave the settings unset, and does not fall back to the
// default list.
TEST_F(Model, AutoSpinChoicesFollowTheJurisdictionAndRefuseEscapingNames) {
    struct Case {
        const char *state;
        std::vector<int> expected;
        bool loaded;
    } cases[] = {{"nj", {10, 20, 30}, true},
                 {"default", {5, 10, 25, 50, 100}, true},
                 {"../x", {}, false},
                 {"/../../../../etc/passwd", {}, false}};
    for (const auto &c : cases) {
        TearDown();
        SetUp();
        std::string m = slottest::loadMessage("zudyakrage");
        const std::string from = R"("state_name":"default")";
        // The text must occur in the fixture's message. If find came back empty-handed, replace
        // would throw std::out_of_range.
        m.replace(m.find(from), from.size(), R"("state_name":")" + std::string(c.state) + "\"");
        load("zudyakrage", m);
        tick();
        ASSERT_EQ(info().SlotGameDataParams.has_value(), c.loaded) << c.state;
        if (c.loaded) {
            EXPECT_EQ(info().SlotGameDataParams->autoSpinParamters, c.expected);
        }
    }
}

// The table maps a set's number and code to its position in the latest reply. Swapping the first
// two sets must swap the answers too; a table kept from the first reply would point each name at
// the other's reels.
TEST_F(Model, EachReelSetReplyRebuildsTheTable) {
    ready();
    EXPECT_EQ(info().GetReelsDataKey(1, "MG"), 0);
    EXPECT_EQ(info().GetReelsDataKey(2, "FS"), 1);
    EXPECT_EQ(info().GetReelsDataKey(9, "XX"), 0) << "an unknown set falls back to set 0";
    auto swapped = OrderedJson::parse(slottest::fixture("reelset"));
    auto &sets = swapped["args"]["data"]["reelsData"];
    std::swap(sets[0], sets[1]);
    send(swapped.dump());
    EXPECT_EQ(info().GetReelsDataKey(1, "MG"), 1);
    EXPECT_EQ(info().GetReelsDataKey(2, "FS"), 0);
}

// A misfit is handled differently before and after a good reply. With no reel set yet there is
// nothing to play with, so the alert comes up. Once a good set is in place, later misfits are
// dropped and the good one stays.
TEST_F(Model, ReelSetsThatDoNotFitLeaveThePreviousInPlace) {
    load();
    tick();
    take();
    auto good = OrderedJson::parse(slottest::fixture("reelset"));
    auto noBase = good;
    // Removes the first set, the one the test above finds under 1 and "MG".
    noBase["args"]["data"]["reelsData"].erase(0);
    send(noBase.dump());
    EXPECT_FALSE(info().HasReelSets());
    EXPECT_EQ(alertText(), "Info|Something went wrong. Please reload the game.");
    send(good.dump());
    ASSERT_TRUE(info().HasReelSets());
    take();
    // Three ways not to fit: four reels instead of five, a reel with no symbols, and a symbol
    // number the game does not have.
    auto fewer = good;
    fewer["args"]["data"]["reelsData"][0]["reelSet"].erase(4);
    auto empty = good;
    empty["args"]["data"]["reelsData"][0]["reelSet"][2]["reel"] = OrderedJson::array();
    auto unknown = good;
    unknown["args"]["data"]["reelsData"][0]["reelSet"][2]["reel"][0] = 40;
    for (const auto &bad : {fewer, empty, unknown}) {
        send(bad.dump());
        EXPECT_EQ(info().ReelSetInfo().reelsData[0].reelSet.size(), 5u);
        EXPECT_EQ(info().ReelSetInfo().reelsData[0].reelSet[2].reel.size(), 20u);
        EXPECT_EQ(info().ReelSetInfo().reelsData[0].reelSet[2].reel[0], good["args"]["data"]["reelsData"][0]["reelSet"][2]["reel"][0]);
    }
    EXPECT_TRUE(take().empty());
}

// A reply that fails the checks must not stop the reels on a wrong result. They go on turning, one
// alert is shown, and pressing it asks for a reload.
TEST_F(Model, RepliesThatDoNotFitAreNotPresentedAndLeadToReload) {
    for (const char *bad : {"bad_three_stops", "bad_stop_9999", "bad_symbol_99"}) {
        SCOPED_TRACE(bad);
        TearDown();
        SetUp();
        ready();
        machine().StartSlotMachine();
        take();
        reply(bad);
        EXPECT_TRUE(take().empty()) << "not presented";
        EXPECT_EQ(alertText(), "Info|Something went wrong. Please reload the game.");
        // Long enough to pass the response limit of about 3 seconds, which would otherwise raise
        // an alert of its own.
        run(8);
        EXPECT_TRUE(machine().IsTurning());
        EXPECT_EQ(alerts().size(), 1u) << "the time-out adds no second alert";
        alerts().back()->OkayAction();
        EXPECT_EQ(take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"});
    }
}

// The reply arrives while no spin is waiting. If it were kept, the spin started next would take it
// as its own result and stop on it, so the reels must still be turning until the real reply comes.
TEST_F(Model, AReplyNobodyAskedForIsDropped) {
    ready();
    reply("spin_win3");
    EXPECT_TRUE(take().empty());
    machine().StartSlotMachine();
    take();
    run(4);
    EXPECT_TRUE(machine().IsTurning()) << "the stale reply must not stop the next spin";
    reply("spin_lose");
    run(5);
    EXPECT_EQ(takeKinds(), (std::vector<std::string>{"GameState GameInProgress", "GameState GameOver"}));
}

// The limit lies between 2.9 and 3.1 seconds after the request. Passing it raises the alert but
// does not cancel the spin: a reply that comes late is presented to the end, and the reload waits
// for the player's press.
TEST_F(Model, TimeOutAlertReloadsAndALateReplyStillPresents) {
    ready();
    machine().StartSlotMachine();
    take();
    run(2.9);
    EXPECT_TRUE(alerts().empty());
    reply("autoplay_allowed");   // answers no spin: the wait goes on
    run(0.2);
    ASSERT_EQ(alertText(), "Info|Something went wrong. Please reload the game.");
    reply("spin_lose");
    run(5);
    EXPECT_EQ(takeKinds(), (std::vector<std::string>{"GameState GameInProgress", "GameState GameOver"}));
    ASSERT_EQ(alerts().size(), 1u) << "the alert stays until pressed";
    alerts()[0]->OkayAction();
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"reloadGame"});
}

// During free spins a start sends a feature request in place of the paid spin request, and the
// same response limit has to apply to it.
TEST_F(Model, FreeSpinRequestsAreGuardedToo) {
    ready();
    globals().IsDoingFreeSpin = true;
    machine().StartSlotMachine();
    auto sent = take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], R"({"type":"message","args":{"messageType":"FeatureRequest","data":{"itemNo":0}}})");
    run(3.2);
    EXPECT_EQ(alertText(), "Info|Something went wrong. Please reload the game.");
}

// A button is addressed by its position in the reply's action list, so that order must be kept: 0
// is Retry and asks for a reload, 1 is Close and sends the close message. A changed order would
// swap what the buttons do.
TEST_F(Model, ServerErrorShowsItsButtonsInOrder) {
    ready();
    reply("error_actions");
    auto *panel = errorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->gameObject()->name(), "ErrorMsgPanel");
    ASSERT_EQ(panel->errorResponseInfo().actions.size(), 2u);
    EXPECT_EQ(panel->errorResponseInfo().actions[0].buttonName, "Retry");
    EXPECT_EQ(panel->errorResponseInfo().actions[1].buttonName, "Close");
    panel->OnErrorButtonClick(0);
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"reloadGame"});
    tick();
    reply("error_actions");
    // The panel is looked up again, because the earlier pointer belongs to the first error, which
    // has been answered.
    errorPanel()->OnErrorButtonClick(1);
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"plexaClose"});
}

// An error counts as an answer, so after 4 seconds no time-out alert may appear on top of the
// error panel. The spin has no result though, so closing the error leads to the reload alert, and
// that one sends the reload.
TEST_F(Model, AnErrorForAWaitingSpinEndsInTheReloadAlert) {
    ready();
    machine().StartSlotMachine();
    take();
    reply("error_ok");
    run(4);
    EXPECT_TRUE(alerts().empty()) << "the error ended the wait";
    ASSERT_TRUE(errorPanel());
    errorPanel()->OnErrorButtonClick(0);
    tick();
    ASSERT_EQ(alertText(), "Info|Something went wrong. Please reload the game.");
    alerts().back()->OkayAction();
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"reloadGame"});
}

// The order matters: the reel set brings up the alert instead of the balance, the press tells the
// server to start, and the reply to that is presented without a spin request having been sent.
TEST_F(Model, UnfinishedGameResumesWithItsBetAndBalance) {
    load("zudyakrage", slottest::loadMessage("zudyakrage", R"("hasUnfinishedGame":true)"));
    tick();
    take();
    reply("reelset");
    EXPECT_TRUE(take().empty()) << "no balance until the game resumes";
    ASSERT_EQ(alertText(), "Info|You have unfinished game to finish.");
    alerts().back()->OkayAction();
    EXPECT_EQ(take(), std::vector<std::string>{R"({"type":"unFinishedGameStart"})"});
    tick();
    reply("spin_unfinished_mg");
    EXPECT_EQ(takeKinds(), (std::vector<std::string>{"GameState GameInProgress", "updateAppBalance", "GameState GameOver"}));
    EXPECT_FALSE(machine().IsTurning());
    auto view = OrderedJson::parse(slottest::fixture("spin_unfinished_mg"))["args"]["data"]["SlotView"]["slots"];
    // The view is one flat list, row by row: row 2, column 3 is entry 2 * 5 + 3 = 13. Note that
    // shown() takes the column first.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(shown(c, r), view[r * 5 + c].get<int>());
    EXPECT_EQ(globals().balanceAmount, 7770);
    tick();
    machine().StartSlotMachine();
    auto sent = take();
    ASSERT_GE(sent.size(), 2u);
    // The next paid spin goes out with the bet of the resumed game.
    EXPECT_NE(sent[1].find(R"("betPerLine":50)"), std::string::npos) << sent[1];
}

} // namespace

namespace {

// Leaves the game in the middle of a round, after the reply is in but before it has played out.
// Anything still scheduled for the round must die with it.
TEST_F(Model, LeavingTheGameStopsTheRoundWithoutAWord) {
    ready();
    machine().StartSlotMachine();
    take();
    reply("spin_win3");
    run(1.0);
    take();
    gm->UnloadGame();
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"gameUnloaded"});
    // Covers the time the reels, the win presentation and the response limit would have needed, so
    // a leftover step would have shown itself.
    run(12);
    reply("spin_lose");
    EXPECT_TRUE(take().empty()) << "no state, balance, alert or request after leaving";
    EXPECT_TRUE(alerts().empty());
}

} // namespace
