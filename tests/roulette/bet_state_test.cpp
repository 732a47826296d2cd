/*
 * Checks the bookkeeping behind a roulette table. Chips are kept per spot, with a parallel list of
 * stakes per spot, a snapshot of the previous bet and the groups of numbers covered; the stakes
 * then go out as the text of a spin request. Amounts are whole minor units, so limits are compared
 * exactly. A caller asks the table test and the spot test first, and only then adds the chip and
 * raises the total itself.
 */
#include <gtest/gtest.h>

#include "roulette/RouletteBetState.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteManager.h"

namespace {

using Verdict = RouletteBetState::TableVerdict;

// Places chips of one value on one spot until a test refuses; gives how many were taken and why
// the next was refused.
struct Placed {
    int accepted = 0;
    // Also stays Pass when the spot limit ended the run, so it has to be read together with the
    // flag below.
    Verdict table = Verdict::Pass;
    bool spotRefused = false;
};

Placed placeUntilRefused(std::int64_t chip, std::int64_t balance, std::int64_t tableMax, std::int64_t spotMax) {
    RouletteBetState s;
    Placed r;
    // The bound ends the run if no limit ever refuses.
    for (int i = 0; i < 100; ++i) {
        r.table = s.tableTest(chip, balance, tableMax);
        if (r.table != Verdict::Pass) return r;
        if (!RouletteBetState::spotTest(s.stakeOn("17"), chip, spotMax)) {
            r.spotRefused = true;
            return r;
        }
        s.addChip("17", chip);
        // addChip does not touch the total. Without this line the table test would not see the
        // chips already placed and would go on accepting them.
        s.totalBetValue += chip;
        ++r.accepted;
    }
    return r;
}

// Reaching a limit is allowed, passing it is not. With a balance of 1000 and chips of 500, the
// second chip brings the total to exactly 1000 and passes; the third would make 1500 and is
// refused. A table maximum of 0 refuses the very first chip instead of meaning unlimited.
TEST(RouletteBetState, EachLimitRefusesOnlyWhatLiesAboveIt) {
    struct Case {
        const char *what;
        std::int64_t chip, balance, tableMax, spotMax;
        int accepted;
        Verdict table;
        bool spotRefused;
    } cases[] = {
        {"balance 10.00, chips of 5", 500, 1000, 100000, 100000, 2, Verdict::OutOfFunds, false},
        {"table maximum 20.00, chips of 5", 500, 100000, 2000, 100000, 4, Verdict::OverTableMaximum, false},
        {"spot maximum 5.00, chips of 1", 100, 100000, 100000, 500, 5, Verdict::Pass, true},
        {"0.29 + 0.01 against 0.29", 1, 100000, 100000, 29, 29, Verdict::Pass, true},
        {"exactly the balance", 250, 1000, 100000, 100000, 4, Verdict::OutOfFunds, false},
        {"no table maximum", 500, 100000, 0, 100000, 0, Verdict::OverTableMaximum, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Placed r = placeUntilRefused(c.chip, c.balance, c.tableMax, c.spotMax);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.table, c.table);
        EXPECT_EQ(r.spotRefused, c.spotRefused);
    }
}

TEST(RouletteBetState, ChipsComeOffNewestFirstAndTheSpotLeavesWithItsLastChip) {
    RouletteBetState s;
    s.addChip("17", 100);
    s.addChip("0", 20);
    s.addChip("17", 500);
    ASSERT_EQ(s.betServerData.size(), 2u);
    // Spots stay in the order of their first chip, and both chips on "17" add up to 600 although
    // another spot was used in between.
    EXPECT_EQ(s.betServerData[0], (std::pair<std::string, std::int64_t>{"17", 600}));
    EXPECT_EQ(s.removeNewestChip("17"), 500);
    EXPECT_EQ(s.stakeOn("17"), 100);
    EXPECT_EQ(s.removeNewestChip("17"), 100);
    EXPECT_EQ(s.chipsOn("17"), nullptr);
    EXPECT_EQ(s.betServerData.size(), 1u);
    // Removing from an empty spot gives 0 and is not an error.
    EXPECT_EQ(s.removeNewestChip("17"), 0);
}

TEST(RouletteBetState, UntouchedRebetComparesEachSpotsChipsAsAMultiset) {
    RouletteBetState s;
    s.addChip("17", 100);
    s.addChip("17", 500);
    s.addChip("0", 20);
    s.UpdatePreviousBetDictionary();
    EXPECT_TRUE(s.matchesPrevious());

    // The copies carry the snapshot along, so each variation is compared with the same previous
    // bet.
    RouletteBetState reordered = s;
    // Index 0 is "17", the first spot used. The same two chips in reverse order must still count
    // as the same bet.
    reordered.betRefernceDict[0].second = {500, 100};
    EXPECT_TRUE(reordered.matchesPrevious());

    RouletteBetState more = s;
    more.addChip("17", 100);
    EXPECT_FALSE(more.matchesPrevious());
    more.removeNewestChip("17");
    EXPECT_TRUE(more.matchesPrevious());

    RouletteBetState other = s;
    other.addChip("5", 100);
    EXPECT_FALSE(other.matchesPrevious());
}

// Each call records one group, and undo takes back the newest. After undoing {0,1,2} and {17,20},
// 20 disappears but 17 stays, because the first group still holds it.
TEST(RouletteBetState, UndoOfNumbersKeepsANumberCoveredWhileAnotherBetHoldsIt) {
    RouletteBetState s;
    s.recordNumbers({17});
    s.recordNumbers({17, 20});
    s.recordNumbers({0, 1, 2});
    EXPECT_EQ(s.totalNumbersCovered, (std::vector<std::int32_t>{17, 20, 0, 1, 2}));
    ASSERT_TRUE(s.undoNumbers());
    ASSERT_TRUE(s.undoNumbers());
    EXPECT_EQ(s.totalNumbersCovered, (std::vector<std::int32_t>{17}));
    EXPECT_EQ(s.selectedNumbers, (std::vector<std::int32_t>{17}));
    ASSERT_TRUE(s.undoNumbers());
    EXPECT_FALSE(s.undoNumbers());
    EXPECT_TRUE(s.totalNumbersCovered.empty());
}

// The result is a new map of stakes: "17" goes from 150 to 300 and "0" from 20 to 40, 340
// together. The chips on the table stay as placed.
TEST(RouletteBetState, DoubleDoublesTheMapNotTheChips) {
    RouletteBetState s;
    s.addChip("17", 100);
    s.addChip("17", 50);
    s.addChip("0", 20);
    auto d = s.doubled();
    EXPECT_EQ(d, (RouletteBetState::BetMap{{"17", 300}, {"0", 40}}));
    EXPECT_EQ(RouletteBetState::sum(d), 340);
    EXPECT_EQ(s.chipsOn("17")->size(), 2u);
}

// 18 of 37 is 48.6 and gives 49.
TEST(RouletteBetState, CoverageIsAWholePercentOfTheTablesNumbers) {
    EXPECT_EQ(RouletteBetState::coveragePercent(0, 37), 0);
    EXPECT_EQ(RouletteBetState::coveragePercent(1, 37), 3);
    EXPECT_EQ(RouletteBetState::coveragePercent(18, 37), 49);
    EXPECT_EQ(RouletteBetState::coveragePercent(19, 38), 50);
    EXPECT_EQ(RouletteBetState::coveragePercent(37, 37), 100);
    EXPECT_EQ(RouletteBetState::coveragePercent(1, 8), 12);   // 12.5: halves to even
}

// Spots are written in the order given, not sorted, and each stake is a JSON text, not a number.
TEST(RouletteSpinRequest, StakesAreWrittenAsTheirMinorUnitDigits) {
    EXPECT_EQ(RouletteManager::BuildSpinRequest({{"17", 200}, {"0", 100}}),
              R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"200","0":"100"}}}})");
    EXPECT_EQ(RouletteManager::BuildSpinRequest({{"10001", 150}, {"49", 20}, {"1", 30}, {"2", 1000000000}}),
              R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"10001":"150","49":"20","1":"30","2":"1000000000"}}}})");
}

} // namespace

namespace {

// Unlike the chip labels there is no shortening to thousands: 100000 cents reads "1000". SameText
// ignores case but compares the full length, so a mere prefix does not match.
TEST(RouletteFormat, UndoLabelsAndCodes) {
    EXPECT_EQ(RouletteFormat::PlainLabel(20), "20c");
    EXPECT_EQ(RouletteFormat::PlainLabel(500), "5");
    EXPECT_EQ(RouletteFormat::PlainLabel(250), "2.5");
    EXPECT_EQ(RouletteFormat::PlainLabel(100000), "1000");
    EXPECT_TRUE(RouletteFormat::SameText("duvazez", "DUVAZEZ"));
    EXPECT_FALSE(RouletteFormat::SameText("ktz", "KTZA"));
}

} // namespace

namespace {

// Only the number is halved and the unit letter is put back, so "1k" becomes "0.5k" and not "500".
// Text without a leading number counts as 0, and the last letter of "abc" still passes for a unit,
// hence "0c".
TEST(RouletteFormat, HalfLabelsKeepTheirUnit) {
    for (auto [label, half] : std::vector<std::pair<std::string, std::string>>{
             {"50c", "25c"}, {"1k", "0.5k"}, {"10", "5"}, {"2.5k", "1.25k"}, {"1", "0.5"}, {"abc", "0c"}, {"x", "0"}, {"", "0"}})
        EXPECT_EQ(RouletteFormat::HalfLabel(label), half) << label;
}

} // namespace
