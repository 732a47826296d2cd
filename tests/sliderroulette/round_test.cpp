// Rounds on the shipped template: the reply's use and its failures, the ways out of the result view,
// the wallet, leaving the game, and the mini wheel.
#include "SliderGame.h"

#include <set>

#include "engine/Random.h"
#include <algorithm>

#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"

using namespace sliderroulette_test;
using namespace Casino::SliderGames::Roulette;

namespace {

// Compared as a whole text, so the order of the keys and the quotes around the amount count too.
const std::string kRequest17 =
    R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"500"}}}})";
// Ends in a slash so that a button's name can be appended. It belongs to the 37-pocket wheel; the
// mini wheel has its own panel under Canvas/Mini.
const std::string kFeature = "Canvas/GameplayUI/Wheel36/FeaturesPanel/ButtonsPanel/";

// Adds the two steps that most rounds here share: getting a spin request out, and running frames
// until the wheel reports a stop. The reply between them is left to the test, since its content or
// absence is what the tests vary.
class Round : public SliderGame {
protected:
    // A 5.00 straight on 17, spun; the request is taken.
    void betAndSpin() {
        choose(2);
        cell("17");
        tap("Canvas/BottomHud/Spin");
        tick(0.3);
        auto sent = take();
        // Protects the index 2 below. A failed ASSERT in a helper leaves just the helper, so the
        // calling test goes on after it.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[2], kRequest17);
    }
    // Frames until the wheel stops; the stops seen.
    std::vector<int> runToStop(double limit = 30) {
        // Returns an empty list when the limit passes without a stop, so a comparison with the
        // expected pocket also catches a wheel that keeps turning.
        std::vector<int> stops;
        auto token = RouletteWheel::OnRouletteWheelStopped.subscribe([&](int n) { stops.push_back(n); });
        for (double t = 0; t < limit && stops.empty(); t += 0.02) tick(0.02);
        // The subscription has to end here: the handler holds a reference to the local list, and
        // the event is static and outlives this call.
        RouletteWheel::OnRouletteWheelStopped.unsubscribe(token);
        return stops;
    }
};

TEST_F(Round, DoubleThenRebetSpinTheMapAgainAndTheLastRoundEndsFirst) {
    ready();
    betAndSpin();
    spinReply(17, 18000, 117500);
    ASSERT_EQ(runToStop(), std::vector<int>{17});
    take();
    // Shorter than the pause before GameOver and SpinEnded, so the tap comes while the last round
    // is still open. With 0.6 seconds the two states would already have gone out.
    tick(0.3);   // the buttons are up; the round's end states are still due
    tap(kFeature + "DoubleSpin");
    // The tap itself closes the old round before it opens the new one, and the request leaves
    // without a further frame. The stake doubles from 500 to 1000.
    EXPECT_EQ(take(), (std::vector<std::string>{
                          state("GameOver"), state("SpinEnded"), state("GameStart"), state("SpinStart"),
                          R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"1000"}}}})"}));
    // 117500 less the doubled stake of 1000, with no win, leaves 116500.
    spinReply(3, 0, 116500);
    ASSERT_EQ(runToStop(), std::vector<int>{3});
    tick(0.6);
    take();
    tap(kFeature + "RebetSpin");
    auto sent = take();
    // Three texts this time, because the wait above let the end states go out and take() removed
    // them.
    ASSERT_EQ(sent.size(), 3u);
    // A rebet repeats the last round's stake, the doubled 1000, and not the 500 first placed.
    EXPECT_EQ(sent[2], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"1000"}}}})");
}

TEST_F(Round, RespinsThatBreakTheFundsOrALimitSendNothing) {
    // Starts with 10.00, so after one lost spin of 5.00 the balance no longer covers a doubled
    // stake.
    ready("zudslidereuroroulette", 1000);
    betAndSpin();
    spinReply(3, 0, 500);
    runToStop();
    tick(0.6);
    take();
    tap(kFeature + "DoubleSpin");   // 10.00 against 5.00
    EXPECT_TRUE(at("Canvas/BetLimitPanel/Box/FundsOutTitle")->activeSelf());
    EXPECT_TRUE(take().empty());
    tap("Canvas/BetLimitPanel/Box/Cancel");
    // Lifts the balance well above the stakes that follow, so the next refusal can come from the
    // bet limit alone.
    Globals::Instance()->balanceAmount = 100000;
    // Counts on the refused double having left the stake at 5.00. The maximum is inclusive, so
    // exactly 10.00 passes.
    tap(kFeature + "DoubleSpin");   // 10.00: at the STRAIGHT maximum, fine
    take();
    spinReply(3, 0, 99000);
    runToStop();
    tick(0.6);
    take();
    tap(kFeature + "DoubleSpin");   // 20.00 over the maximum of 10.00
    EXPECT_TRUE(at("Canvas/BetLimitPanel")->activeSelf());
    EXPECT_EQ(text("Canvas/BetLimitPanel/Box/Description"), "You have reached the maximum bet of\n$10.00 for STRAIGHT");
    EXPECT_TRUE(take().empty());
}

TEST_F(Round, NoReplyInTimeEndsInTheReloadAlert) {
    ready();
    betAndSpin();
    // Together with the next wait this brackets the time allowed for a reply: no alert after 9.8
    // seconds, the alert by 10.2.
    tick(9.8);
    EXPECT_FALSE(at("Canvas/BetLimitPanel")->activeSelf());
    tick(0.4);
    ASSERT_TRUE(at("Canvas/BetLimitPanel")->activeSelf());
    EXPECT_EQ(text("Canvas/BetLimitPanel/Box/Description"), "Something went wrong. Please reload the game.");
    // The round has been given up, so the late reply must cause neither a stop nor a balance
    // update; reloadGame is the one text left to send.
    spinReply(17, 0, 99500);   // too late
    tap("Canvas/BetLimitPanel/Box/Ok");
    EXPECT_EQ(take(), std::vector<std::string>{status("reloadGame")});
}

TEST_F(Round, AnUnusableReplyOrAnErrorWhileWaitingEndsInTheReloadAlert) {
    ready();
    // Arrives before a spin was asked for, so it must neither raise the alert nor spoil the round
    // started next.
    spinReply(17, 0, 1);   // nothing pending: dropped without a word
    EXPECT_FALSE(at("Canvas/BetLimitPanel")->activeSelf());
    betAndSpin();
    spinReply(37, 0, 99500);   // no such pocket
    EXPECT_TRUE(at("Canvas/BetLimitPanel")->activeSelf());
    // Longer than the wait for a reply, so both a wheel still turning towards a result and a
    // second timeout would show up here.
    tick(12);
    EXPECT_TRUE(take().empty());   // no stop, no balance
    tap("Canvas/BetLimitPanel/Box/Ok");
    EXPECT_EQ(take(), std::vector<std::string>{status("reloadGame")});
}

TEST_F(Round, AnErrorAnsweringTheSpinShowsItsDialogThenTheReloadAlert) {
    ready();
    betAndSpin();
    send(R"({"type":"message","args":{"messageType":"error","data":{"message":"x","actions":{"OK":2}}}})");
    ASSERT_NE(root->find("Canvas/ErrorMessage(Clone)"), nullptr);
    // One dialog at a time: the reload alert waits until the error's own button has been tapped.
    EXPECT_FALSE(at("Canvas/BetLimitPanel")->activeSelf());
    tap("Canvas/ErrorMessage(Clone)/Panel/Buttons/Button0");
    tick(0.1);
    EXPECT_TRUE(at("Canvas/BetLimitPanel")->activeSelf());
    // Runs past the ten-second reply wait to show that the error ended it. The tap that follows
    // must give a single reloadGame.
    tick(11);
    tap("Canvas/BetLimitPanel/Box/Ok");
    EXPECT_EQ(take(), std::vector<std::string>{status("reloadGame")});
}

TEST_F(Round, StoredLimitsApplyThreeSecondsAfterTheStart) {
    // Holds the args part of the limit message, not the whole message, and must be stored before
    // load().
    gm().betLimitData = std::make_shared<const OrderedJson>(OrderedJson::parse(kLimits)["args"]);
    load();
    take();
    // The 2.9 seconds here and the 0.2 below put the start of the stored limits between 2.9 and
    // 3.1 seconds. gameLoaded was already taken, so the list must be empty until then.
    tick(2.9);
    EXPECT_TRUE(take().empty());
    tick(0.2);
    EXPECT_EQ(take(), std::vector<std::string>{status("gameActive")});
}

TEST_F(Round, StoredLimitsDoNotReplaceALiveReply) {
    gm().betLimitData = std::make_shared<const OrderedJson>(OrderedJson::parse(kLimits)["args"]);
    load();
    // Differs from the stored limits on purpose: a STRAIGHT maximum of 500 and no other bet type,
    // so the checks below can tell which set is in force.
    send(R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[{"betId":0,"minBet":10,"maxBet":500}]}}})");
    tick(3.1);
    // A single gameActive although the three seconds have passed: the stored set isn't applied a
    // second time.
    EXPECT_EQ(take(), (std::vector<std::string>{status("gameLoaded"), status("gameActive")}));
    EXPECT_EQ(GameUI::Instance()->GetMinAndMaxBetLimits(0), (std::vector<std::int32_t>{10, 500}));
    // A type absent from the live reply gives an empty list; the gap isn't filled from the stored
    // limits.
    EXPECT_TRUE(GameUI::Instance()->GetMinAndMaxBetLimits(1).empty());
}

TEST_F(Round, TheWalletShowsWhatIsNotOnTheTable) {
    ready();
    choose(2);
    cell("17");
    // The wallet's figure doesn't know of chips on the table, so the display takes off the open
    // stake: 200000 - 500 = 199500. Clearing the table brings back the full 200000.
    gm().OnWalletUpdator.raise(200000);
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,995.00");
    tap("Canvas/BottomHud/ClearAll");
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$2,000.00");
}

TEST_F(Round, NewGameEmptiesTheTableAtOnceAndTakesBetsWhileChipsFlyHome) {
    ready();
    betAndSpin();
    spinReply(17, 18000, 117500);
    runToStop();
    tick(0.6);
    take();
    tap(kFeature + "NewGame");
    // Checked without a frame in between: the stakes go with the tap, however long the chips take
    // to fly.
    EXPECT_TRUE(GameUI::Instance()->tableController->betServerData.empty());
    tick(0.3);
    choose(3);
    cell("5");
    // Time for the old chips to arrive. Their arrival must not wipe the new bet, so the cell still
    // holds 100 and the balance is 117500 - 100 = 117400.
    tick(1);
    EXPECT_EQ(GameUI::Instance()->tableController->CellAmount("5"), 100);
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,174.00");
}

TEST_F(Round, ResultPanelListsTheCoveredNumbersAndTheOutsideBetsHeld) {
    ready();
    choose(2);
    cell("17");
    // Cell 48 is the EVEN bet. It loses when 17 comes up, which gives the panel one winning and
    // one losing entry.
    cell("48");
    tap("Canvas/BottomHud/Spin");
    tick(0.3);
    take();
    spinReply(17, 18000, 117500);
    runToStop();
    const std::string p = "Canvas/GameplayUI/Wheel36/SpinResultPanel/";
    EXPECT_EQ(text(p + "EvenOrOdd"), "ODD");
    EXPECT_EQ(text(p + "Dozen"), "13-24");
    EXPECT_EQ(text(p + "Eighteen"), "1-18");
    auto *middle = at(p + "Middle");
    ASSERT_EQ(middle->childCount(), 1u);
    EXPECT_EQ(middle->child(0)->find("Text")->getComponent<engine::ui::Text>()->text, "17");
    // The glow marks a winning entry: lit on 17 here, dark on EVEN below.
    EXPECT_TRUE(middle->child(0)->find("Glow")->activeSelf());
    auto *left = at(p + "Left");
    ASSERT_EQ(left->childCount(), 1u);
    EXPECT_EQ(left->child(0)->find("Text")->getComponent<engine::ui::Text>()->text, "EVEN");
    EXPECT_FALSE(left->child(0)->find("Glow")->activeSelf());
}

TEST_F(Round, AfterLeavingNothingMoreIsSent) {
    ready();
    betAndSpin();
    spinReply(17, 18000, 117500);
    // Two seconds in, the wheel is still turning, so the game is left in the middle of a round.
    tick(2);
    gm().UnloadGame();
    EXPECT_EQ(take(), std::vector<std::string>{status("gameUnloaded")});
    // Outlasts both the wheel's run and the reply wait, so a timer or handler that survived the
    // unload would send something here. The reply after it must find no receiver either.
    tick(15);
    spinReply(17, 18000, 117500);
    EXPECT_TRUE(take().empty());
}

TEST_F(Round, MiniWheelHasThirteenPocketsAndFillsItsHistoryFromTheEnd) {
    ready("zudminislidereuroroulette");
    EXPECT_FALSE(at("Canvas/GameplayUI/Wheel36")->activeSelf());
    EXPECT_TRUE(at("Canvas/Mini/Wheel12")->activeSelf());
    auto *wheel = GameUI::Instance()->ActiveWheel();
    std::set<int> drawn;
    // With even odds, 400 draws practically can't miss one of 13 pockets: the chance is far below
    // one in a billion.
    for (int i = 0; i < 400; ++i) {
        wheel->GenerateRandomWinNumber();
        drawn.insert(wheel->winningNumber);
    }
    EXPECT_EQ(drawn.size(), 13u);
    // Thirteen different numbers with 12 as the highest fit the pockets 0 to 12; a draw made for
    // the large wheel would soon go beyond 12.
    EXPECT_EQ(*drawn.rbegin(), 12);
    choose(2);
    cell("7");
    tap("Canvas/BottomHud/Spin");
    tick(0.3);
    take();
    spinReply(7, 18000, 117500);
    ASSERT_EQ(runToStop(), std::vector<int>{7});
    // The first result goes into the last slot, and Slot0 stays empty until the history has filled
    // up towards it.
    EXPECT_EQ(text("Canvas/TopHud/History/Slot12"), "7");
    EXPECT_EQ(text("Canvas/TopHud/History/Slot0"), "");
    EXPECT_TRUE(at("Canvas/Mini/Wheel12/FeaturesPanel")->activeSelf());
    tick(0.6);
    tap("Canvas/Mini/Wheel12/FeaturesPanel/ButtonsPanel/RebetSpin");
    // The rebet is left without a reply, and 10.5 seconds is just past the wait; the alert proves
    // that the mini wheel's button did start a round.
    tick(10.5);
    EXPECT_TRUE(at("Canvas/BetLimitPanel")->activeSelf());   // no reply: the reload alert
}

} // namespace

namespace {

TEST_F(Round, MiniWheelPlaysASecondRoundAfterNewGame) {
    ready("zudminislidereuroroulette");
    // No chip is chosen, so each tap places the preselected 0.50; two taps reach the minimum of
    // 1.00.
    cell("7");
    tick(0.5);
    cell("7");
    tick(0.5);
    tap("Canvas/BottomHud/Spin");
    tick(0.5);
    take();
    // 100000 less the stake of 100 plus the win of 3600 gives 103500.
    spinReply(7, 3600, 103500);
    // Covers the wheel's run and the pause after it, so the end states are out and the take()
    // below removes them.
    tick(14);
    take();
    tap("Canvas/Mini/Wheel12/FeaturesPanel/ButtonsPanel/NewGame");
    tick(1);
    cell("46");
    tick(0.5);
    cell("46");
    tick(0.5);
    EXPECT_EQ(GameUI::Instance()->tableController->CellAmount("46"), 100);
    tap("Canvas/BottomHud/Spin");
    tick(0.3);
    auto sent = take();
    ASSERT_EQ(sent.size(), 3u);
    // Cell 46 stands alone in the request: nothing of the first round's bet on 7 may be carried
    // over.
    EXPECT_EQ(sent[2], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"46":"100"}}}})");
}

} // namespace
