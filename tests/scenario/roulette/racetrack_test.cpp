/*
 * Places bets on the racetrack panel and follows each one into the ordinary stakes, the undo
 * stack, the chip bubbles and the total. One racetrack tap spreads over several table spots but
 * leaves a single marker on the stack, so it is accepted, refused and undone as a whole. Most
 * tests start from openTrack(), which selects the chip of 100 and waits until the panel is in
 * place. Stakes are in cents, while bubbles and totals show dollars.
 */
#include <gtest/gtest.h>

#include "RouletteRoad.h"
#include "engine/ui/Text.h"
#include "roulette/RouletteChip.h"

namespace {

using roulettetest::RouletteRoad;
using Texts = std::vector<std::string>;
using Stakes = std::vector<std::pair<std::string, std::int64_t>>;

class Racetrack : public RouletteRoad {
protected:
    // The chip is chosen before the panel opens, and the 60 frames give the panel time to arrive
    // before a test taps on it. The outgoing messages are not drained here, so a test that
    // compares them must call take() first.
    void openTrack(const std::string &id = "zudeuroroulettepro", const std::function<void(OrderedJson &)> &edit = {}) {
        open(id);
        load(edit);
        limits();
        tap("chip:1");
        tap("racetrack");
        frames(60);
    }
    static const RouletteBetState &bets() { return RouletteManager::Instance()->bets; }
    static std::string chipBubble(const std::string &path) { return bubbleOf(engine::GameObject::findByName(path)); }
    // Gives an empty string when the spot, its placed chip or the chip's text is missing, so "no
    // bubble" and "wrong amount" both fail as plain text comparisons. It serves racetrack spots
    // and table spots alike.
    static std::string bubbleOf(engine::GameObject *spot) {
        auto *o = spot ? spot->find("ChipPlaced") : nullptr;
        auto *c = o ? o->getComponent<RouletteChip>() : nullptr;
        return c && c->currentAmountText ? c->currentAmountText->text : "";
    }
    std::string racePath(const std::string &spot) const {
        return "RouletteGame(Clone)/NeighboursPanel/Racetrack/" + spot;
    }
};

TEST_F(Racetrack, ANeighbourBetOnTheFirstNumberWrapsRoundTheWheelAndOneUndoTakesItBack) {
    // The steps of openTrack() are written out here so that the message sent on opening the panel
    // can be checked by itself.
    open("zudeuroroulettepro");
    load();
    limits();
    tap("chip:1");
    take();
    tap("racetrack");
    EXPECT_EQ(take(), (Texts{S("NeighborsNavigate")}));
    frames(60);
    tap("race:0");
    frames(2);
    // On the European wheel 0 lies between 26 and 32, with 3 and 15 one step further out. That
    // makes five stakes of 100, or $5.00, and the tapped number is entered last.
    EXPECT_EQ(bets().betServerData, (Stakes{{"3", 100}, {"15", 100}, {"26", 100}, {"32", 100}, {"0", 100}}));
    // The one marker stands for all five chips, which is why a single undo empties the table.
    EXPECT_EQ(bets().stackOfPlacedChips.back(), "N_0");
    EXPECT_EQ(ui().betOnNeighborsObjects.size(), 5u);
    EXPECT_EQ(chipBubble(racePath("Numbers/26")), "$1.00");
    EXPECT_EQ(ui().totalBet->text, "$5.00");
    take();
    tap("undo");
    EXPECT_EQ(take(), (Texts{S("UndoBets")}));
    EXPECT_TRUE(bets().empty());
    EXPECT_TRUE(bets().stackOfPlacedChips.empty());
    EXPECT_TRUE(bets().totalNumbersCovered.empty());
    frames(2);
    EXPECT_TRUE(ui().betOnNeighborsObjects.empty());
    EXPECT_TRUE(ui().betOnNumObjects.empty());
    EXPECT_EQ(ui().totalBet->text, "$0.00");
}

TEST_F(Racetrack, SideCounts) {
    struct Case {
        const char *side;
        std::size_t spots;
    };
    // The side count is how many neighbours are taken in each direction, so n gives 2n + 1 spots:
    // 0 gives 1, 1 gives 3 and 4 gives 9.
    for (Case c : {Case{"race:side:0", 1}, Case{"race:side:1", 3}, Case{"race:side:4", 9}}) {
        SCOPED_TRACE(c.side);
        // Opens the table anew for each row, since the stakes of the previous row would otherwise
        // be counted as well.
        openTrack();
        tap(c.side);
        tap("race:17");
        frames(2);
        EXPECT_EQ(bets().betServerData.size(), c.spots);
        EXPECT_EQ(bets().stakeOn("17"), 100);
        EXPECT_EQ(ui().betOnNeighborsObjects.size(), c.spots);
    }
}

TEST_F(Racetrack, TextBetsStakeTheirSubBetsAndTheTextSpotShowsTheWhole) {
    openTrack();
    tap("race:text:0");
    frames(2);
    // Two of the sub-bets take two chips and five take one, nine chips of 100 in all, which is the
    // $9.00 shown on the text spot.
    EXPECT_EQ(bets().betServerData, (Stakes{{"20200", 200}, {"10407", 100}, {"11215", 100}, {"11821", 100},
                                            {"11922", 100}, {"13235", 100}, {"30025", 200}}));
    EXPECT_EQ(ui().totalBet->text, "$9.00");
    EXPECT_EQ(chipBubble(racePath("Texts/60")), "$9.00");
    EXPECT_EQ(bets().totalNumbersCovered.size(), 17u);
    EXPECT_EQ(bets().stackOfPlacedChips.back(), "R_0");
    tap("race:text:2");
    frames(2);
    // The second text bet adds six sub-bets to the seven already there. None of them coincide, so
    // the list grows to 13 and undo brings it back to 7.
    EXPECT_EQ(bets().betServerData.size(), 13u);
    for (const char *split : {"10508", "11011", "11316", "12324", "12730", "13336"}) EXPECT_EQ(bets().stakeOn(split), 100);
    EXPECT_EQ(chipBubble(racePath("Texts/62")), "$6.00");
    take();
    tap("undo");
    EXPECT_EQ(take(), (Texts{S("UndoBets")}));
    EXPECT_EQ(bets().betServerData.size(), 7u);
    // After the undo the chip object itself is gone from the text spot, so there is no empty
    // bubble left behind.
    EXPECT_EQ(engine::GameObject::findByName(racePath("Texts/62/ChipPlaced")), nullptr);
    EXPECT_EQ(ui().totalBet->text, "$9.00");
}

TEST_F(Racetrack, AWholeBetOverTheBalanceIsRefusedAndLeavesUndoAsItWas) {
    // A balance of 400 would pay for four of the five chips. The bet must be refused whole,
    // without placing the part that fits.
    openTrack("zudeuroroulettepro", [](OrderedJson &m) { m["args"]["accountBalance"] = 400; });
    take();
    tap("race:17");
    EXPECT_EQ(take(), (Texts{S("Betplaced"), S("OutOfFundsPopup")}));
    EXPECT_TRUE(bets().empty());
    EXPECT_TRUE(bets().selectedNumbersList.empty());
    tap("alert:no");
    tap("race:text:1");
    EXPECT_TRUE(bets().empty());
}

TEST_F(Racetrack, ARefusedSpotIsNamedZeroOnlyWhenItIsTheZeroSpot) {
    struct Case {
        const char *tableSpot, *race, *named;
    };
    // The limit of 200 is used up by two taps of 100 on the table spot. The racetrack bet that
    // follows includes that spot: 0 itself in the first row, and 32 as a neighbour of 15 in the
    // second.
    for (Case c : {Case{"spot:0", "race:0", "ZERO."}, Case{"spot:32", "race:15", "STRAIGHT."}}) {
        SCOPED_TRACE(c.race);
        open("zudeuroroulettepro");
        load();
        g->h.send(limitsReply(200, 100000000));
        frames(1);
        tap("chip:1");
        tap(c.tableSpot);
        tap(c.tableSpot);
        tap("racetrack");
        frames(60);
        take();
        tap(c.race);
        EXPECT_EQ(take(), (Texts{S("Betplaced"), S("MaxBetLimitReachedPopup")}));
        const std::string &message = ui().betLimitDescriptionText->text;
        // Compares just the end of the message, by stepping back from its length by the length of
        // the expected word.
        EXPECT_EQ(message.substr(message.size() - std::string(c.named).size()), c.named) << message;
        EXPECT_EQ(bets().betServerData.size(), 1u);
        // The two earlier taps are still the only entries, so undo continues from them as if the
        // refused bet had never been tried.
        EXPECT_EQ(bets().selectedNumbersList.size(), 2u);
    }
}

TEST_F(Racetrack, TheRacetrackBubbleHasNoDigitGroups) {
    openTrack("zudeuroroulettepro", [](OrderedJson &m) {
        m["args"]["accountBalance"] = 100000000;
        m["args"]["maxBetAmount"] = 100000000;
    });
    g->h.send(limitsReply(100000000, 100000000));
    frames(1);
    tap("chip:7");
    tap("race:text:0");
    frames(2);
    // Nine chips of $1,000.00 make $9000.00, written without a comma on the racetrack. The table
    // spot with two of those chips does group its digits.
    EXPECT_EQ(chipBubble(racePath("Texts/60")), "$9000.00");
    EXPECT_EQ(bubbleOf(ui().FindSpotObject("20200")), "$2,000.00");
}

TEST_F(Racetrack, MarkersKeepCountingThroughAClear) {
    openTrack();
    tap("race:17");
    tap("clear");
    tap("race:text:1");
    frames(2);
    // Both kinds of bet draw on one counter, and clear does not reset it: the first bet took 0, so
    // this one is R_1 and the next is N_2.
    EXPECT_EQ(bets().stackOfPlacedChips.back(), "R_1");
    tap("race:4");
    frames(2);
    EXPECT_EQ(bets().stackOfPlacedChips.back(), "N_2");
    tap("undo");
    tap("undo");
    EXPECT_TRUE(bets().empty());
    EXPECT_TRUE(ui().betOnNeighborsObjects.empty());
}

TEST_F(Racetrack, AmericanDoubleZeroNeighbours) {
    openTrack("zudamericanroulette");
    tap("race:00");
    frames(2);
    EXPECT_EQ(bets().stakeOn("00"), 100);
    // On the American wheel 00 lies between 1 and 27, with 13 and 10 beyond them.
    for (const char *n : {"13", "1", "27", "10"}) EXPECT_EQ(bets().stakeOn(n), 100) << n;
    EXPECT_EQ(bets().betServerData.size(), 5u);
}

TEST_F(Racetrack, ARoundHidesTheRacetrackChipsAndRebetShowsThemAgain) {
    openTrack();
    tap("race:text:2");
    tap("spin");
    frames(2);
    g->h.send(spinReply(8, 3600, 103000));
    ASSERT_GE(until(S("SpinEnded"), 20), 0);
    frames(200);
    take();
    // The chips are hidden and not destroyed after a round, because rebet shows the same one
    // again.
    for (auto &c : ui().chipObjectsOfNeighbors) EXPECT_FALSE(c->activeSelf());
    tapAfterReply("rebet");
    EXPECT_EQ(take(), (Texts{S("Rebet")}));
    ASSERT_EQ(ui().chipObjectsOfNeighbors.size(), 1u);
    EXPECT_TRUE(ui().chipObjectsOfNeighbors[0]->activeSelf());
    tap("racetrack");
    frames(60);
    tap("race:17");
    frames(2);
    // The new neighbour bet is added to the stakes that rebet restored and does not replace them.
    EXPECT_EQ(bets().stakeOn("10508"), 100);
    EXPECT_EQ(bets().stakeOn("17"), 100);
}

} // namespace
