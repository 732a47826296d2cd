// The reel engine: step counts after the stop latch, anticipation, where the final symbols land.
#include "SlotTestFixture.h"

#include "engine/Random.h"

namespace {

using slottest::SlotFixture;

// Plays one spin to its end and counts steps by watching which cell is at the front of each reel's
// slotCells. A changed pointer counts as one step, so at most one step per reel is seen in a
// frame.
struct Reels : SlotFixture {
    // Steps each reel makes after the frame in which the last reel took the latch.
    std::vector<int> stepsAfterLatch(const std::string &replyName, bool quick, std::uint64_t seed, int *baseCount) {
        globals().setIsQuickSpinEnabled(quick);
        // The engine's generator and a private copy get the same seed, so the copy's first draw
        // predicts the machine's base count. This holds only while that count is the first value
        // the machine draws after seeding, over the same range.
        engine->random().seed(seed);
        engine::Random copy;
        copy.seed(seed);
        *baseCount = quick ? copy.range(11, 15) : copy.range(12, 15);
        machine().StartSlotMachine();
        tick(0.01);
        reply(replyName);
        std::vector<const void *> front(5, nullptr);
        std::vector<int> steps(5, 0);
        bool latched = false;
        // The cap of 1500 frames of 0.01 ends the loop even if the reels never stop.
        for (int frame = 0; frame < 1500 && machine().IsTurning(); ++frame) {
            tick(0.01);
            for (int c = 0; c < 5; ++c) {
                auto *reel = machine().slotReels[static_cast<std::size_t>(c)].get();
                const void *f = reel->slotCells.front().get();
                // The null entries in front are never compared, since latched is still false in
                // the first frame and every entry is filled there.
                if (latched && f != front[static_cast<std::size_t>(c)]) ++steps[static_cast<std::size_t>(c)];
                front[static_cast<std::size_t>(c)] = f;
            }
            // Updated after the reels were looked at, so changes in the latch frame itself are not
            // counted; once true it stays true, whatever the machine's flag does later.
            latched = latched || machine().bStopSlotMachine;
        }
        return steps;
    }
};

TEST_F(Reels, EachReelCountsItsStepsFromTheLatch) {
    struct Case {
        bool quick;
        const char *reply;
        std::vector<int> extra;   // anticipation steps per reel
    } cases[] = {
        {false, "spin_lose", {0, 0, 0, 0, 0}},
        {true, "spin_lose", {0, 0, 0, 0, 0}},
        {false, "spin_anticipation", {0, 0, 20, 40, 60}},
        {true, "spin_anticipation", {0, 0, 4, 8, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.reply) + (c.quick ? " quick" : " normal"));
        // Each case needs a fresh machine. gtest has already run SetUp once and runs TearDown
        // after the body, so tearing down first keeps the pairs balanced.
        TearDown();
        SetUp();
        ready();
        int n = 0;
        auto steps = stepsAfterLatch(c.reply, c.quick, 7, &n);
        int gap = c.quick ? 5 : 7;
        for (int i = 0; i < 5; ++i) {
            // The last reel's latch step is its first counted one; a reel stepping in the latch frame
            // after the last reel sees the latch one step early.
            int expected = n + gap * i + c.extra[static_cast<std::size_t>(i)] - (i == 4 ? 1 : 0);
            int got = steps[static_cast<std::size_t>(i)];
            // One step fewer is accepted for reels 0 to 3 only; the last reel must match exactly.
            EXPECT_TRUE(got == expected || (i < 4 && got == expected - 1)) << "reel " << i << ": " << got << " for " << expected;
        }
    }
}

TEST_F(Reels, FinalSymbolsComeFromTheViewOrTheStrip) {
    struct Case {
        const char *reply;
        bool fromView;
    } cases[] = {{"spin_lose", true}, {"spin_view_differs", true}, {"spin_no_view", false}, {"spin_wrap", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        TearDown();
        SetUp();
        ready();
        spinAndAnswer(c.reply);
        ASSERT_FALSE(machine().IsTurning());
        auto data = OrderedJson::parse(slottest::fixture(c.reply))["args"]["data"];
        auto sets = OrderedJson::parse(slottest::fixture("reelset"))["args"]["data"]["reelsData"];
        for (int col = 0; col < 5; ++col)
            for (int r = 0; r < 4; ++r) {
                int expected;
                if (c.fromView) {
                    // The view is stored row by row, five reels to a row: reel 3 in row 2 is entry
                    // 13.
                    expected = data["SlotView"]["slots"][r * 5 + col].get<int>();
                } else {
                    auto strip = sets[0]["reelSet"][col]["reel"];
                    int stop = data["ReelStopPositions"]["reelStopPos"][col].get<int>();
                    // Rows run on from the stop and wrap at 20 symbols: stop 18 puts row 3 at (18
                    // + 3) % 20 = 1.
                    expected = strip[static_cast<std::size_t>((stop + r) % 20)].get<int>();
                }
                EXPECT_EQ(shown(col, r), expected) << "reel " << col << " row " << r;
            }
    }
}

TEST_F(Reels, SymbolSearchReadsTheStripNotTheView) {
    ready();
    spinAndAnswer("spin_view_differs");
    auto *reel0 = machine().slotReels[0].get();
    EXPECT_EQ(shown(0, 0), 10);
    EXPECT_FALSE(reel0->IsSymbolIdInReel(12, false)) << "the view shows wilds, the strip at stop 0 shows no scatter";
    // The same top cell shows 10 but is found as 0, which proves that the search does not use the
    // displayed symbol.
    EXPECT_TRUE(reel0->IsSymbolIdInReel(0, false));
    // Read straight after the search for 0, as the row belongs to that search.
    EXPECT_EQ(reel0->iRowid, 4) << "row 0 is the cell at position 4";
}

} // namespace
