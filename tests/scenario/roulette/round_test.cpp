/*
 * Plays whole rounds against scripted server replies: betting, the spin request, the wheel, the
 * result, and then rebet, double or leaving the table. Most tests open, load and send limits in
 * that order, and a spin tapped before the limits sends no request. After the request the test
 * supplies the reply itself, or withholds it to reach the overdue alert. until() runs time forward
 * to a message but leaves it in the queue, so the next take() still contains it. The last test
 * plays each table's own script from start to end.
 */
#include <gtest/gtest.h>

#include "RouletteRoad.h"
#include "bridge/stdio/ScriptedPlay.h"
#include "engine/ui/Text.h"
#include "roulette/RouletteChip.h"
#include "roulette/Wheel2D.h"

namespace {

using roulettetest::RouletteRoad;
using Texts = std::vector<std::string>;

// Stakes travel as strings in cents, listed in the order the spots were first used: two taps of
// 100 on 17 give "200". The text is compared exactly, so the key order matters too.
const char *kRequest17and0 =
    R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"200","0":"100"}}}})";

TEST_F(RouletteRoad, StoredLimitsThenARoundWithBets) {
    // The limits arrive before the load in this test and have to be kept until the table can use
    // them.
    open("zudeuroroulettepro", /*limitsFirst=*/true);
    auto start = take();
    ASSERT_GE(start.size(), 4u);
    // Only the last four messages are fixed. The size check before this keeps end() - 4 inside the
    // list.
    EXPECT_EQ(Texts(start.end() - 4, start.end()),
              (Texts{St("plexaOpen"), St("gameLoading"), St("gameLoaded"), S("BetSelected")}));
    tap("feature:ok");

    tap("chip:1");
    tap("spot:17");
    tap("spot:17");
    tap("spot:0");
    tap("spin");
    frames(2);
    // The request goes out after SpinStart and before the view moves to the wheel; the three
    // Betplaced messages are the two taps on 17 and the one on 0.
    EXPECT_EQ(take(), (Texts{S("BetSelected"), S("Betplaced"), S("Betplaced"), S("Betplaced"), S("GameStart"),
                             S("SpinStart"), kRequest17and0, S("WheelNavigate")}));

    g->h.send(spinReply(17, 7200, 106400));
    EXPECT_EQ(take(), (Texts{St("gameActive"), S("GameInProgress")}));
    double shown = until(St("updateAppBalance"), 7);
    ASSERT_GE(shown, 0) << "the number is shown within 7 s";
    frames(2);
    EXPECT_EQ(take(), (Texts{St("updateAppBalance"), St("gameIdle")}));
    EXPECT_EQ(ui().balanceText->text, "$1,064.00");
    EXPECT_EQ(ui().winText->text, "$72.00");
    ASSERT_FALSE(ui()._resultNumberObjects.empty());
    EXPECT_EQ(ui()._resultNumberObjects.front()->getComponentInChildren<engine::ui::Text>()->text, "17");
    double over = until(S("SpinEnded"), 10);
    // This time is counted from the moment the number was shown and not from the reply, since the
    // earlier wait has already passed.
    EXPECT_GT(over, 5.5);
    EXPECT_LT(over, 7.5);
    EXPECT_EQ(take(), (Texts{S("GameOver"), S("SpinEnded")}));
}

TEST_F(RouletteRoad, WithoutALimitReplyTheSpinWaitsForOne) {
    open("zudeuroroulettepro");
    load();
    tap("spot:17");
    tap("spin");
    // The spin tap does nothing without limits, but the bet stays on the table. The second tap,
    // after the limits, plays the same chip of 20.
    EXPECT_EQ(take(), (Texts{S("Betplaced")}));
    limits();
    tap("spin");
    frames(2);
    auto out = take();
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0], S("GameStart"));
    EXPECT_EQ(out[2], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"20"}}}})");
}

TEST_F(RouletteRoad, RackLabels) {
    open("zudeuroroulettepro");
    // Amounts are in cents. Below one dollar the label keeps a "c", whole and broken dollars have
    // no sign, and thousands are shortened: 250000 is 2500 dollars and reads "2.5k".
    load([](OrderedJson &m) { m["args"]["positionalParamters"] = {20, 100, 250, 250000}; });
    std::vector<std::string> labels;
    for (auto &c : ui()._betSelectionChipList) labels.push_back(c->getComponent<RouletteChip>()->chipAmountText->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"20c", "1", "2.5", "2.5k"}));
}

TEST_F(RouletteRoad, OutOfFundsAndTheTableMaximum) {
    open("zudeuroroulettepro");
    load([](OrderedJson &m) {
        // Two chips of 500 use up the balance of 1000 exactly, so the second is still accepted and
        // the third is the first one refused.
        m["args"]["accountBalance"] = 1000;
        m["args"]["positionalParamters"] = {500};
    });
    limits();
    take();
    tap("spot:17");
    tap("spot:18");
    EXPECT_EQ(take(), (Texts{S("Betplaced"), S("Betplaced")}));
    tap("spot:19");
    EXPECT_EQ(take(), (Texts{S("Betplaced"), S("OutOfFundsPopup")}));
    EXPECT_EQ(ui().balanceText->text, "$0.00");
    tap("alert:deposit");
    EXPECT_EQ(take(), (Texts{St("openDepositeUrl")}));
    EXPECT_EQ(RouletteManager::Instance()->bets.betServerData.size(), 2u);
}

TEST_F(RouletteRoad, TableMaximumRefusesTheFifthChipOfFive) {
    open("zudeuroroulettepro");
    load([](OrderedJson &m) {
        // The maximum applies to the table as a whole: four chips of 500 on different spots reach
        // 2000, and the fifth would make 2500.
        m["args"]["maxBetAmount"] = 2000;
        m["args"]["positionalParamters"] = {500};
    });
    limits();
    for (const char *s : {"spot:1", "spot:2", "spot:3", "spot:4"}) tap(s);
    take();
    tap("spot:5");
    EXPECT_EQ(take(), (Texts{S("Betplaced"), S("MaxBetLimitReachedPopup")}));
    EXPECT_NE(ui().betLimitDescriptionText->text.find("$20.00"), std::string::npos);
    tap("alert:ok");
    EXPECT_TRUE(take().empty());
}

// Supplies a finished, lost round, so that each test begins with stakes to repeat and no chips on
// the table.
class AfterARound : public RouletteRoad {
protected:
    // 1.50 on 17 and 0.20 on 0, spun and presented, back on the table.
    void playRound() {
        open("zudeuroroulettepro");
        load([](OrderedJson &m) { m["args"]["positionalParamters"] = {20, 50, 100}; });
        limits();
        tap("chip:2");
        tap("spot:17");
        tap("chip:1");
        tap("spot:17");
        tap("chip:0");
        tap("spot:0");
        tap("spin");
        frames(2);
        // Neither 17 nor 0 wins on 5. The balance of 99830 is the starting point for the sums in
        // the tests below.
        g->h.send(spinReply(5, 0, 99830));
        ASSERT_GE(until(S("SpinEnded"), 20), 0);
        seconds(1.5);   // the lost chips fly off, then the rebet panel is back
        take();
    }
};

TEST_F(AfterARound, RebetThenUndoClearsTheWholeTable) {
    playRound();
    tapAfterReply("rebet");
    EXPECT_EQ(take(), (Texts{S("Rebet")}));
    // Rebet takes the stakes of 1.70 again at once, so 998.30 becomes 996.60.
    EXPECT_EQ(ui().balanceText->text, "$996.60");
    // Undo right after a rebet removes every restored bet in one step and reports a clear, not an
    // ordinary undo.
    tap("undo");
    EXPECT_EQ(take(), (Texts{S("ClearedBets")}));
    EXPECT_TRUE(RouletteManager::Instance()->bets.empty());
    EXPECT_EQ(ui().balanceText->text, "$998.30");
}

TEST_F(AfterARound, DoubleSendsTwiceTheStakes) {
    playRound();
    // Double also starts the spin, so no spin tap follows. The stakes of 150 and 20 go out as 300
    // and 40.
    tapAfterReply("double");
    frames(2);
    auto out = take();
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[0], S("GameStart"));
    EXPECT_EQ(out[1], S("SpinStart"));
    EXPECT_EQ(out[2], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"300","0":"40"}}}})");
    // Looked up anywhere in the list, because its place among the messages after the request is
    // not fixed by this test.
    EXPECT_NE(std::find(out.begin(), out.end(), S("DoubleBet")), out.end());
}

TEST_F(AfterARound, ADoubleOverAStraightMaximumSendsNothing) {
    playRound();
    // A straight-up may hold 2.00 now: 3.00 on 17 is refused before anything is placed or sent.
    g->h.send(R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[{"betId":0,"minBet":10,"maxBet":200},{"betId":1,"minBet":10,"maxBet":20000},{"betId":2,"minBet":10,"maxBet":30000},{"betId":3,"minBet":10,"maxBet":40000},{"betId":4,"minBet":10,"maxBet":60000},{"betId":5,"minBet":10,"maxBet":100000},{"betId":6,"minBet":10,"maxBet":100000},{"betId":7,"minBet":10,"maxBet":200000},{"betId":8,"minBet":10,"maxBet":200000},{"betId":9,"minBet":10,"maxBet":200000},{"betId":10,"minBet":10,"maxBet":50000},{"betId":11,"minBet":10,"maxBet":10000}]}}})");
    // These limits replace the earlier ones between two rounds, and the frame lets them be taken
    // in before double is tapped.
    frames(1);
    tapAfterReply("double");
    EXPECT_EQ(take(), (Texts{S("MaxBetLimitReachedPopup")}));
}

TEST_F(RouletteRoad, EmptyTableSpinDrawsOnTheDevice) {
    open("zudeuroroulettepro");
    load();
    limits();
    take();
    tap("spin");
    frames(2);
    // With no stakes there is no request and no reply to wait for, so GameInProgress follows
    // directly on SpinStart.
    EXPECT_EQ(take(), (Texts{S("GameStart"), S("SpinStart"), S("GameInProgress"), S("WheelNavigate")}));
    ASSERT_GE(until(S("SpinEnded"), 20), 0);
    auto out = take();
    // A spin without bets must never report the game as active, and its win text has no dollar
    // sign.
    EXPECT_EQ(std::count(out.begin(), out.end(), St("gameActive")), 0);
    EXPECT_EQ(ui().winText->text, "0.00");
    EXPECT_LE(ui().winningNumber, 36);
}

TEST_F(RouletteRoad, TheWheelTurnsTheOtherWayEachSpinAndShowsTheNumberInTime) {
    open("zudeuroroulettepro");
    load();
    limits();
    Wheel2D *wheel = ui().wheel2DManager.get();
    ASSERT_NE(wheel, nullptr);
    // The two passes share one table on purpose: the second expects the direction that the first
    // spin left behind, so they can't be split or reordered.
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        EXPECT_EQ(wheel->IsReverseMode, reverse);
        tap("spot:17");
        take();
        tap("spin");
        frames(1);
        g->h.send(spinReply(17, 0, 99000));
        double t = until(St("updateAppBalance"), 10);
        EXPECT_GE(t, 3.0);
        EXPECT_LE(t, 7.0);
        ASSERT_GE(until(S("SpinEnded"), 20), 0);
        take();
    }
}

TEST_F(RouletteRoad, AmericanDoubleZeroRepliesAndBadOnes) {
    open("zudamericanroulette");
    load();
    limits();
    // The number 38 and a negative reply both have to end up as 00 on this table.
    for (int reply : {38, -1}) {
        SCOPED_TRACE(reply);
        tap("spot:17");
        tap("spin");
        frames(1);
        take();
        g->h.send(spinReply(reply, 0, 99000));
        EXPECT_EQ(take(), (Texts{St("gameActive"), S("GameInProgress")}));
        ASSERT_GE(until(St("updateAppBalance"), 10), 0);
        frames(2);
        EXPECT_EQ(ui().numberText->text, "00");
        ASSERT_GE(until(S("SpinEnded"), 20), 0);
    }
    tap("spot:17");
    tap("spin");
    frames(1);
    take();
    // The number 37 is not accepted as a result: even the messages that normally follow a reply at
    // once stay away.
    g->h.send(spinReply(37, 0, 99000));
    EXPECT_TRUE(take().empty());
}

TEST_F(RouletteRoad, AnOverdueReplyAsksForAReloadOnceTheBallIsDue) {
    open("zudamericanroulette");
    load();
    limits();
    tap("spot:17");
    tap("spin");
    take();
    // Just under three seconds without a reply is still too early for the alert. It may come at
    // any time in the following ten.
    seconds(2.9);
    EXPECT_FALSE(sent(S("MaxBetLimitReachedPopup")));
    double t = until(S("MaxBetLimitReachedPopup"), 10);
    EXPECT_GE(t, 0);
    tap("alert:ok");
    EXPECT_TRUE(sent(St("reloadGame")));
}

TEST_F(RouletteRoad, NoOverdueAlertOnceTheLossLimitIsBreached) {
    open("zudamericanroulette");
    load();
    limits();
    // Apart from this message the steps match the overdue test above, so the silence over 12
    // seconds comes from the breach having been reported.
    g->h.send(R"({"type":"lossLimitBreachedPopupHandled","args":{"gameName":"zudamericanroulette"}})");
    tap("spot:17");
    tap("spin");
    take();
    seconds(12);
    EXPECT_FALSE(sent(S("MaxBetLimitReachedPopup")));
}

TEST_F(RouletteRoad, LeavingDuringARoundEndsIt) {
    open("zudeuroroulettepro");
    load();
    limits();
    tap("spot:17");
    tap("spin");
    frames(1);
    g->h.send(spinReply(17, 720, 100000));
    // By now the number has been shown and the rest of the presentation is still running, so the
    // unload cuts into its remaining steps.
    seconds(6.5);
    take();
    g->h.send(R"({"type":"unloadGame","args":{"gameName":"zudeuroroulettepro"}})");
    auto out = take();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), St("gameUnloaded"));
    // Long enough for whatever was left of the round to have finished. A timer that outlived the
    // unload would show up as a message here.
    seconds(12);
    EXPECT_TRUE(take().empty());
}

TEST_F(RouletteRoad, ServerUnloadAndErrorDialog) {
    open("zudeuroroulettepro");
    load();
    limits();
    take();
    g->h.send(R"({"type":"message","args":{"messageType":"error","data":{"errorTitle":"t","message":"somethingWentWrong","actions":{"OK":2}}}})");
    frames(1);
    tapAfterReply("dialog:1:0");
    // A bet after the dialog is dismissed proves that the table accepts taps again.
    tap("spot:17");
    EXPECT_EQ(take(), (Texts{S("Betplaced")}));
    // An error whose data is a string instead of an object must not keep the game from handling
    // the next message.
    g->h.send(R"({"type":"message","args":{"messageType":"error","data":"not an object"}})");
    frames(1);
    // This unload comes wrapped as a server message, unlike the direct unloadGame in the test
    // above, and must end with the same final status.
    g->h.send(R"({"type":"message","args":{"messageType":"unloadGame","data":{}}})");
    auto out = take();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), St("gameUnloaded"));
}

} // namespace

namespace {

TEST(RouletteDemo, EachIdPlaysItsScriptThroughARound) {
    for (const char *id : {"zudeuroroulettepro", "zudamberjetroulette", "zudamericanroulette", "zudamericanroulettepa"}) {
        SCOPED_TRACE(id);
        GameHarness g(id);
        ASSERT_TRUE(g.road());
        g.take();
        tools::ScriptedPlay play(ModuleHarness::realContent(), id);
        ASSERT_TRUE(play.hasScript());
        std::vector<std::string> sent;
        // At most 1800 steps of a sixtieth of a second, or 30 seconds of play, so a script that
        // gets stuck can't run forever.
        for (int frame = 0; frame < 1800 && !play.over(); ++frame) {
            g.h.tick(1.0 / 60);
            for (auto &t : g.take()) {
                sent.push_back(t);
                // Each outgoing message may have several scripted replies. They are sent before
                // the script's own step for this frame, so its taps meet a game that already has
                // its answers.
                for (auto &r : play.answer(t)) g.h.send(r);
            }
            play.frame(g.h.module, 1.0 / 60);
        }
        EXPECT_EQ(play.failure(), "");
        // A script that ends without an error is not enough: the round must also have been
        // reported active and have reached its end under this table's id.
        EXPECT_NE(std::find(sent.begin(), sent.end(), roulettetest::state("SpinEnded", id)), sent.end());
        EXPECT_NE(std::find(sent.begin(), sent.end(), roulettetest::status("gameActive", id)), sent.end());
    }
}

} // namespace
