/*
 * Plays single roulette rounds with a chosen result and checks when stacks disappear, payout chips
 * appear and the rebet panel returns. Each test places chips, spins, sends the reply itself and
 * waits for a known outgoing message; from that moment it steps fixed frames of 0.02 s, so the
 * expected times are offsets from that message.
 */
#include <gtest/gtest.h>

#include "RouletteRoad.h"
#include "engine/ui/Text.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteChip.h"

namespace {

using roulettetest::RouletteRoad;

class ChipAnimation : public RouletteRoad {
protected:
    // Chips of the first rack value on the spots, spun to the number; runs to the round's end.
    void playTo(long long number, std::vector<std::string> spots, std::vector<int> rack = {100, 1000}) {
        open("zudeuroroulettepro");
        // The rack is replaced in the load message before the game starts, which fixes the value
        // of the chip placed on the spots.
        load([&](OrderedJson &m) { m["args"]["positionalParamters"] = rack; });
        limits();
        for (auto &s : spots) tap("spot:" + s);
        tap("spin");
        frames(2);
        // The reply reports a total win of 0 even when a spot wins, so the payouts expected by
        // these tests follow from the spun number and the spots, not from that amount.
        g->h.send(spinReply(number, 0, 100000));
        EXPECT_GE(until(St("gameIdle"), 10), 0);
        // The table is back 4 s after the presentation and arrives 0.5 s later.
        EXPECT_GE(until(S("SpinEnded"), 10), 0);
    }
    static engine::GameObject *rebetPanel() { return RouletteManager::Instance()->orientationHelper->landRebetPanel.get(); }
    static engine::GameObject *stackOn(const std::string &spot) {
        auto *s = ui().FindSpotObject(spot);
        return s ? s->find("ChipPlaced") : nullptr;
    }
    // A missing chip, component or text gives an empty string, so a comparison fails instead of
    // dereferencing null.
    static std::string label(engine::GameObject *chip) {
        auto *c = chip ? chip->getComponent<RouletteChip>() : nullptr;
        return c && c->chipAmountText ? c->chipAmountText->text : "";
    }
};

TEST_F(ChipAnimation, LosersTogetherThenTheRebetPanel) {
    playTo(5, {"17", "18", "19"});
    // SpinEnded comes 1 s after the switch, 0.5 s into the losers' 1 s flight.
    EXPECT_FALSE(rebetPanel()->activeSelf());
    // The flight is now 0.5 + 0.4 = 0.9 s old, just short of its end; the further 0.2 s below
    // takes it to 1.1 s, just past it.
    seconds(0.4);
    EXPECT_FALSE(rebetPanel()->activeSelf());
    EXPECT_TRUE(stackOn("17")->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(rebetPanel()->activeSelf());
    for (const char *s : {"17", "18", "19"}) {
        EXPECT_FALSE(stackOn(s)->activeSelf()) << s;
        // The stack must also be back at its own x position, not left where the flight ended.
        EXPECT_EQ(stackOn(s)->transform().anchoredPosition().x, 0.f);
    }
}

TEST_F(ChipAnimation, WinnersArePaidAndCollectedOneAfterAnother) {
    // 0 loses (1 s), then 17 and the middle column win: 2 × 0.6 s payouts, 2 × 0.7 s collections.
    playTo(17, {"17", "40", "0"});
    // That is 3.1 s from SpinEnded, as 0.5 s of the losers' flight has already passed. The checks
    // fall at 2.9 s and 3.3 s, one on each side.
    double toEnd = 1.0 + 1.2 + 1.4 - 0.5;
    seconds(toEnd - 0.2);
    EXPECT_FALSE(rebetPanel()->activeSelf());
    EXPECT_TRUE(stackOn("40")->activeSelf());
    seconds(0.4);
    EXPECT_TRUE(rebetPanel()->activeSelf());
    EXPECT_FALSE(stackOn("17")->activeSelf());
    EXPECT_FALSE(stackOn("40")->activeSelf());
    EXPECT_EQ(ui().FindSpotObject("17")->find("PayoutChip"), nullptr);
}

TEST_F(ChipAnimation, HalfPaidOnZeroHalvesThePayoutThenTheStack) {
    struct Case {
        int chip;
        const char *before, *after;
    };
    // The halved label keeps the unit of the full one: 100 goes from 1 to 0.5 and not to 50c,
    // while 50 goes from 50c to 25c.
    for (Case c : {Case{100, "1", "0.5"}, Case{50, "50c", "25c"}, Case{1000, "10", "5"}}) {
        SCOPED_TRACE(c.before);
        open("zudeuroroulettepro");
        load([&](OrderedJson &m) { m["args"]["positionalParamters"] = {c.chip}; });
        limits();
        tap("spot:49");
        tap("spin");
        frames(2);
        g->h.send(spinReply(0, 0, 100000));
        ASSERT_GE(until(S("GameOver"), 20), 0);
        // The switch was 1 s ago; the table arrived 0.5 s ago and the payout started.
        engine::GameObject *payout = ui().FindSpotObject("49")->find("PayoutChip");
        ASSERT_NE(payout, nullptr);
        EXPECT_EQ(label(payout), c.after);
        EXPECT_EQ(label(stackOn("49")), c.after);
        seconds(1.0);
        EXPECT_TRUE(rebetPanel()->activeSelf());
    }
}

TEST_F(ChipAnimation, AHalfPaidSpotLosesOnAnyOtherNumber) {
    playTo(4, {"49", "17"});
    EXPECT_EQ(ui().FindSpotObject("49")->find("PayoutChip"), nullptr);
    seconds(0.6);
    EXPECT_TRUE(rebetPanel()->activeSelf());
    // A losing stack is hidden without being halved, so its label still shows the full chip.
    EXPECT_EQ(label(stackOn("49")), "1");
}

TEST_F(ChipAnimation, ASpotWithoutItsStackIsLeftOutAndTheRebetPanelStillComesBack) {
    open("zudeuroroulettepro");
    load();
    limits();
    tap("chip:1");
    tap("spot:17");
    tap("spot:18");
    tap("spin");
    frames(2);
    g->h.send(spinReply(17, 3600, 103400));
    ASSERT_GE(until(St("gameIdle"), 10), 0);
    // The winning stack is removed after the result is known but before the chips are settled, so
    // the payout sequence meets a spot with nothing on it and must still reach its end.
    engine::destroy(stackOn("17"));
    ASSERT_GE(until(S("SpinEnded"), 10), 0);
    seconds(1.0);
    EXPECT_TRUE(rebetPanel()->activeSelf());
}

} // namespace
