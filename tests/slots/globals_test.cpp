// The shared slot state: the total bet, the bet taken from the load message, big-win flags, the
// auto-play answers and the per-game settings.
#include "SlotTestFixture.h"

#include "engine/Settings.h"

namespace {

using slottest::SlotFixture;

// The expected totals come from step * minBet / firstStep. With steps [10,20,50], index 1 and a
// minimum of 25 that is 20 * 25 / 10 = 50. In the second row the product is 2,500,000,000 before
// the division, though the total of 250,000,000 would fit in 32 bits. A first step of 0 must give
// a total of 0 instead of a division by zero.
TEST_F(SlotFixture, TotalBetIsStepTimesMinimumOverFirstStepIn64Bits) {
    struct Case {
        const char *steps;
        int defaultIndex;
        long long minBet;
        long long expectedStep, expectedTotal;
    } cases[] = {
        {"[10,20,50]", 1, 25, 20, 50},
        {"[10,50000]", 1, 50000, 50000, 250000000},   // the product passes 2^31
        {"[10,20,50]", 7, 25, 10, 25},                 // outside the steps: the lowest step
        {"[0,20]", 1, 25, 20, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps);
        // GoogleTest has already run SetUp once before the body and runs TearDown after it, so
        // this order keeps the pairs matched while every row gets a fresh game.
        TearDown();
        SetUp();
        load("zudyakrage", R"({"type":"loadGame","args":{"gameName":"zudyakrage","positionalParamters":)" +
                               std::string(c.steps) + R"(,"defaultBetIndex":)" + std::to_string(c.defaultIndex) +
                               R"(,"minBetAmount":)" + std::to_string(c.minBet) + R"(,"accountBalance":10000}})");
        EXPECT_EQ(globals().betPerLineAmount, c.expectedStep);
        EXPECT_EQ(globals().GetTotalBetAmount(), c.expectedTotal);
    }
}

// An empty step list leaves no bet to place. The reel set still arrives, but the spin button must
// stay off and a direct start must send nothing.
TEST_F(SlotFixture, NoBetStepsLeavesTheMachineNotReady) {
    load("zudyakrage", R"({"type":"loadGame","args":{"gameName":"zudyakrage","positionalParamters":[],"accountBalance":10000}})");
    tick();
    reply("reelset");
    // Drops what loading has sent, so the last check sees the start attempt alone.
    take();
    EXPECT_FALSE(ui().spinButton->interactable);
    machine().StartSlotMachine();
    EXPECT_TRUE(take().empty());
}

// The bet is 10 * 100 / 10 = 100, so the limits fall at 2000 and 4000. The lower limit is
// inclusive: 1999 misses it and 2000 meets it. A win of 4000 meets both, so the larger flag does
// not clear the smaller.
TEST_F(SlotFixture, BigWinFlagsAtTwentyAndFortyTimesTheBet) {
    load("zudyakrage", R"({"type":"loadGame","args":{"gameName":"zudyakrage","positionalParamters":[10],"minBetAmount":100,"accountBalance":10000}})");
    ASSERT_EQ(globals().GetTotalBetAmount(), 100);
    for (auto [win, big, super] : {std::tuple{1999, false, false}, {2000, true, false}, {4000, true, true}}) {
        EXPECT_EQ(globals().IsCelebrationTrigger(win, globals().BigWinThreshold), big) << win;
        EXPECT_EQ(globals().IsCelebrationTrigger(win, globals().SuperBigWinThreshold), super) << win;
    }
}

// The counter in the answer is stored even when auto spin is off (row one) or when it ends the
// run: with a maximum of 5, a next counter of 6 stops auto spin and is still kept as 6. A refusal
// also stops it, but leaves the count at 2.
TEST_F(SlotFixture, AutoPlayAnswersNeverSwitchAutoSpinOn) {
    ready();
    struct Case {
        bool spinning;
        bool allowed;
        int count, max, next;
        bool expectSpinning;
        int expectCount;
    } cases[] = {
        {false, true, 0, 5, 1, false, 1},
        {true, true, 2, 5, 3, true, 3},
        {true, true, 5, 5, 6, false, 6},
        {true, false, 2, 5, 3, false, 2},
    };
    for (const auto &c : cases) {
        globals().IsAutoSpinning = c.spinning;
        globals().autoSpinCount = c.count;
        globals().maxAutoSpinCount = c.max;
        globals().IsDoingFreeSpin = true;   // keeps the router from starting spins here
        send(R"({"type":"message","args":{"messageType":"AutoPlayAllowed","data":{"isAutoPlayAllowed":)" +
             std::string(c.allowed ? "true" : "false") + R"(,"nextGameCounter":)" + std::to_string(c.next) + "}}}");
        EXPECT_EQ(globals().IsAutoSpinning, c.expectSpinning) << c.spinning << c.allowed << c.count;
        EXPECT_EQ(globals().autoSpinCount, c.expectCount);
    }
    // The last row left auto spin off. With the free-spin guard lifted, that flag alone has to
    // keep the router from sending a paid spin.
    globals().IsDoingFreeSpin = false;
    take();
    reply("autoplay_allowed");
    EXPECT_TRUE(take().empty()) << "an allowed answer does not start paid spins by itself";
}

TEST_F(SlotFixture, SettingsArePerGameIdAndDefaultOn) {
    load();
    auto &g = globals();
    EXPECT_FLOAT_EQ(g.VolumeLevel(), 1.f);
    EXPECT_TRUE(g.IsVolumeEnabled());
    EXPECT_TRUE(g.IsSoundEffectEnabled());
    EXPECT_TRUE(g.IsAmbientEffectEnabled());
    EXPECT_TRUE(g.IsQuickSpinEnabled());
    g.setIsQuickSpinEnabled(false);
    auto &settings = engine->settings();
    // The stored key is the game id followed by the setting's name. The fallback of -1 tells a
    // missing key from a stored 0.
    EXPECT_EQ(settings.getInt("zudyakrageQUICK_SPIN", -1), 0);
    // The getters build the key from the current id on each call, so changing the name is enough
    // to read another game's settings, where nothing is stored and the default of on applies.
    g.nameOfGame = "zudyakragepa";
    EXPECT_TRUE(g.IsQuickSpinEnabled());
}

} // namespace
