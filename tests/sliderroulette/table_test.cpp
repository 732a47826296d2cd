// Betting on the shipped template: limits and their alerts, chip faces, undo and clearing, the chip
// bar pausing the table, and the spin button's minimum.
#include "SliderGame.h"

#include <algorithm>

#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/RouletteTableController.h"

using namespace sliderroulette_test;
using namespace Casino::SliderGames::Roulette;

namespace {

const char *kAlert = "Canvas/BetLimitPanel";
const char *kAlertText = "Canvas/BetLimitPanel/Box/Description";
const char *kOk = "Canvas/BetLimitPanel/Box/Ok";

// Looked up anew at each call, because the controller belongs to the game that is loaded in the
// running test. It may be used only after ready() or load().
RouletteTableController &table() { return *GameUI::Instance()->tableController; }

TEST_F(SliderGame, TypeMaximumPerCellOpensTheLimitAlertNamingZeroOnTheZeroCell) {
    ready();
    choose(2);   // 5.00; STRAIGHT maximum 10.00
    cell("17");
    cell("17");
    // Two chips of 5.00 make exactly 10.00, so the maximum itself is allowed and the third chip is
    // the first one refused.
    EXPECT_FALSE(at(kAlert)->activeSelf());
    cell("17");
    ASSERT_TRUE(at(kAlert)->activeSelf());
    EXPECT_EQ(text(kAlertText), "You have reached the maximum bet of\n$10.00 for STRAIGHT");
    // A limit alert offers Ok alone. Cancel appears in the out-of-funds alert, where there is
    // something to decline.
    EXPECT_FALSE(at("Canvas/BetLimitPanel/Box/Cancel")->activeSelf());
    // The refused chip must not count: the bet stays at 10.00 and not 15.00.
    EXPECT_EQ(text("Canvas/TopHud/Bet"), "$10.00");
    tap(kOk);
    EXPECT_FALSE(at(kAlert)->activeSelf());
    // The limit counts per cell, so the 10.00 on 17 leaves room for another 10.00 here. The third
    // tap is refused again, this time under the name ZERO.
    cell("0");
    cell("0");
    cell("0");
    EXPECT_EQ(text(kAlertText), "You have reached the maximum bet of\n$10.00 for ZERO");
    EXPECT_EQ(table().CellAmount("0"), 1000);
    EXPECT_TRUE(take().empty());
}

TEST_F(SliderGame, TableMaximumPulsesAndRefusesEveryTapWhileItPulses) {
    // Has to be set before ready(), so that the game starts with a table maximum of 10.00.
    maxBetAmount = 1000;
    ready();
    choose(3);   // 1.00
    // Nine cells of 1.00 leave room for one more chip below the maximum, and each stays far from
    // its own cell limit.
    for (int i = 0; i < 9; ++i) cell(std::to_string(i + 1));
    tick(0.5);
    cell("20");   // 1,000 in all: fits exactly
    EXPECT_EQ(Globals::Instance()->totalBetAmount, 1000);
    cell("21");   // over the table maximum: the maximum text pulses, no alert
    EXPECT_FALSE(at(kAlert)->activeSelf());
    EXPECT_EQ(Globals::Instance()->totalBetAmount, 1000);
    tick(0.2);
    // Brings the total down to 900, so the amount no longer stands in the way and just the pulse
    // can refuse the next tap.
    undoTap();
    cell("22");   // fits again, but the pulse still runs
    EXPECT_EQ(Globals::Instance()->totalBetAmount, 900);
    // The pulse is over by now, and the tap that was refused before is accepted.
    tick(0.3);
    cell("22");
    EXPECT_EQ(Globals::Instance()->totalBetAmount, 1000);
}

TEST_F(SliderGame, OutOfFundsAlertAndDepositEndsTheRefusal) {
    ready("zudslidereuroroulette", 1000);
    choose(2);   // 5.00 of 10.00
    cell("17");
    cell("18");
    // A balance of exactly zero is allowed; the alert comes with the next chip.
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$0.00");
    cell("19");
    ASSERT_TRUE(at(kAlert)->activeSelf());
    EXPECT_TRUE(at("Canvas/BetLimitPanel/Box/FundsOutTitle")->activeSelf());
    EXPECT_TRUE(at("Canvas/BetLimitPanel/Box/Cancel")->activeSelf());
    EXPECT_EQ(text("Canvas/BetLimitPanel/Box/Ok/Label"), "DEPOSIT");
    // Ok closes the alert and sends one text asking for the deposit page. The game doesn't credit
    // money itself, so the undo below has to free the 5.00.
    tap(kOk);
    EXPECT_EQ(take(), std::vector<std::string>{status("openDepositeUrl")});
    EXPECT_FALSE(at(kAlert)->activeSelf());
    undoTap();   // 5.00 back
    cell("20");
    EXPECT_EQ(table().CellAmount("20"), 500);
}

TEST_F(SliderGame, ChipFacesShowTheMergedChipsOnAtMostTwoObjects) {
    ready();
    choose(4);   // 0.50
    cell("17");
    tick(0.2);
    cell("17");
    tick(0.2);
    // Reads the list afresh and returns a copy, so each check sees the cell as it is after the
    // latest tap. The key is the cell's number, not its text.
    auto objects = [&] { return table().chipObjectsDict[17]; };
    ASSERT_EQ(objects().size(), 2u);
    EXPECT_EQ(text(cellPath("17") + "/ChipPlaced/Amount"), "1");   // 0.5 + 0.5 make a 1
    // Two taps made two objects, but the merged pile is a single chip, so the second object is
    // kept and hidden rather than removed.
    EXPECT_FALSE(objects()[1]->activeSelf());
    // Two more chips of 1.00 make three 1s, since 2 is no denomination. The pile is now more than
    // one chip, so the second object shows again, and no third one is created.
    choose(3);   // 1.00
    cell("17");
    cell("17");
    tick(0.2);
    EXPECT_EQ(objects().size(), 2u);
    EXPECT_EQ(table().CellAmount("17"), 300);
    EXPECT_TRUE(objects()[1]->activeSelf());
    // The upper chip must let taps through, or it would swallow the next bet on the cell beneath
    // it.
    EXPECT_FALSE(objects()[1]->getComponent<engine::ui::Image>()->raycastTarget);
}

TEST_F(SliderGame, UndoKeepsANumberCoveredByAnotherSmallBetAndEmptiesTheTableAtTheEnd) {
    ready();
    choose(3);
    cell("11718");   // split 17|18
    cell("17");
    cell("45");      // 1-18: covers more than four numbers
    // Undo works from the latest bet back: first 1-18 goes, then the straight on 17. The split
    // remains and still covers 17, so taking off the straight must not uncover the number.
    undoTap();
    undoTap();
    // A reference, so the check after the last undo sees the current list. Each number is held
    // once, however many bets cover it.
    auto &covered = table().totalNumbersCovered;
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 17), 1);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 18), 1);
    undoTap();
    EXPECT_TRUE(covered.empty());
    EXPECT_TRUE(table().betServerData.empty());
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,000.00");
    // The button is gone half a second after the last bet was taken back.
    tick(0.5);
    EXPECT_FALSE(at("Canvas/BottomHud/Undo")->activeSelf());
    EXPECT_TRUE(take().empty());
}

TEST_F(SliderGame, ClearAllRefundsEveryCellAndAnOpenBarPausesTheTable) {
    ready();
    choose(2);
    cell("17");
    cell("48");
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$990.00");
    tap("Canvas/BottomHud/ClearAll");
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,000.00");
    EXPECT_EQ(text("Canvas/TopHud/Bet"), "$0.00");
    EXPECT_TRUE(table().betServerData.empty());
    // No chip is picked, so the bar stays open; a tap on a cell must then place nothing.
    tap("Canvas/BottomHud/SelectedChip");   // the bar opens
    cell("17");
    EXPECT_TRUE(table().betServerData.empty());
}

TEST_F(SliderGame, SpinBelowTheMinimumSendsNothing) {
    ready();
    choose(5);   // 0.10 against a minimum of 1.00
    cell("17");
    tap("Canvas/BottomHud/Spin");
    tick(0.5);
    EXPECT_TRUE(take().empty());
    // The refused spin must not leave the game in a round, which would keep it waiting for a reply
    // to a request it didn't send.
    EXPECT_FALSE(GameUI::Instance()->IsRoundUnderWay());
}

} // namespace
