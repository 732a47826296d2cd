// Records and pure rules of the game: limit and spin replies as read, the chip merge, the wheel's
// pocket under an angle, the bet-type names and the money texts.
#include <gtest/gtest.h>

#include "sliderroulette/BetLimitResponseInfo.h"
#include "sliderroulette/MathExtensions.h"
#include "sliderroulette/RouletteNumbersView.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"
#include "sliderroulette/SpinResponseInfo.h"

using namespace Casino::SliderGames::Roulette;

namespace {

// Each refused row breaks one thing: an element that is no object, a missing maximum, a negative
// minimum, 2147483648 as one past the 32-bit maximum, an id given as text or fraction, or a
// container of the wrong kind.
TEST(BetLimitReply, IsReadWholeOrNotAtAll) {
    struct Case {
        const char *args;
        bool read;
        std::size_t count;
    } cases[] = {
        {R"({"data":{"betLimits":[{"betId":0,"minBet":10,"maxBet":1000},{"betId":11,"minBet":0,"maxBet":5}]}})", true, 2},
        {R"({"data":{"betLimits":[]}})", true, 0},
        {R"({"data":{"betLimits":[{"betId":0,"minBet":10,"maxBet":1000},7]}})", false, 0},
        {R"({"data":{"betLimits":[{"betId":0,"minBet":10}]}})", false, 0},
        {R"({"data":{"betLimits":[{"betId":0,"minBet":-1,"maxBet":10}]}})", false, 0},
        {R"({"data":{"betLimits":[{"betId":0,"minBet":1,"maxBet":2147483648}]}})", false, 0},
        {R"({"data":{"betLimits":[{"betId":"0","minBet":1,"maxBet":2}]}})", false, 0},
        {R"({"data":{"betLimits":[{"betId":0.5,"minBet":1,"maxBet":2}]}})", false, 0},
        {R"({"data":{"betLimits":{}}})", false, 0},
        {R"({"data":[]})", false, 0},
        {R"([])", false, 0},
    };
    for (auto &c : cases) {
        BetLimitResponseInfoArgs out;
        // One marker limit is put in beforehand. A refused reply must leave it there, hence the
        // expected size of 1, while a valid empty list must replace it and give 0.
        out.data.betLimits = {BetLimit{9, 9, 9}};
        EXPECT_EQ(BetLimitResponseInfo::ReadArgs(OrderedJson::parse(c.args), out), c.read) << c.args;
        EXPECT_EQ(out.data.betLimits.size(), c.read ? c.count : 1u) << c.args;
    }
}

// The second argument of Read is the number of pockets, so a result is accepted from 0 up to that
// number less one.
TEST(SpinReply, NeedsANumberOnTheWheelAndBothAmounts) {
    auto reply = [](const std::string &data) {
        return OrderedJson::parse(R"({"type":"message","args":{"messageType":"RouletteNewGameResponse","data":)" + data + "}}");
    };
    // The extra gameSequenceId shows that an unknown key doesn't spoil an otherwise good reply.
    auto ok = SpinResponseInfo::Read(reply(R"({"spinResult":36,"totalWin":0,"tableBalance":3000000000,"gameSequenceId":"x"})"), 37);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->args.data.tableBalance, 3000000000);   // beyond 32 bits
    EXPECT_EQ(ok->args.data.spinResult, 36);
    // In turn: a result past the last pocket, a negative one, one given as text, a missing win, a
    // missing balance, a fractional win, a balance above the signed 64-bit maximum, and data that
    // is an array.
    const char *bad[] = {
        R"({"spinResult":37,"totalWin":0,"tableBalance":1})", R"({"spinResult":-1,"totalWin":0,"tableBalance":1})",
        R"({"spinResult":"5","totalWin":0,"tableBalance":1})", R"({"spinResult":5,"tableBalance":1})",
        R"({"spinResult":5,"totalWin":0})", R"({"spinResult":5,"totalWin":1.5,"tableBalance":1})",
        R"({"spinResult":5,"totalWin":0,"tableBalance":18446744073709551615})", R"([5])"};
    for (auto *b : bad) EXPECT_FALSE(SpinResponseInfo::Read(reply(b), 37)) << b;
    // The same kind of reply is judged by the wheel in use: with 13 pockets 13 is refused and 12
    // is the highest result.
    EXPECT_FALSE(SpinResponseInfo::Read(reply(R"({"spinResult":13,"totalWin":0,"tableBalance":1})"), 13));
    EXPECT_TRUE(SpinResponseInfo::Read(reply(R"({"spinResult":12,"totalWin":0,"tableBalance":1})"), 13));
}

// Neighbours that are equal and add up to a denomination become one chip. A merged chip isn't
// merged again in the same call: four 5s give {10, 10} and not {20}, although 20 is in the list.
// The order of the rest is kept, and a chip such as 1 that is no denomination passes through.
TEST(ChipMerge, RunsOfEqualChipsBecomeADenomination) {
    struct Case {
        std::vector<std::int32_t> coins, merged;
    } cases[] = {
        {{5, 5}, {10}},           {{5, 10}, {5, 10}},       {{5, 5, 1}, {10, 1}},   {{5, 5, 5, 5}, {10, 10}},
        {{10, 10}, {20}},         {{5}, {5}},               {{}, {}},               {{1, 5, 5}, {1, 10}},
        {{20, 5, 5, 5, 5}, {20, 10, 10}},
    };
    const std::vector<std::int32_t> denominations = {5, 10, 20};
    for (auto &c : cases) {
        // The call gets a copy, so the row of the table stays as written whatever happens to the
        // argument.
        auto coins = c.coins;
        EXPECT_EQ(RouletteTableController::getCoinList(coins, denominations), c.merged);
    }
    std::vector<std::int32_t> chips = {500, 500, 500, 500};
    // Here the denominations run from high to low, above from low to high; the merge has to work
    // with both. Two 500s make 1000, and 2000 isn't offered.
    EXPECT_EQ(RouletteTableController::getCoinList(chips, {5000, 1000, 500, 100, 50, 10}),
              (std::vector<std::int32_t>{1000, 1000}));
}

TEST(WheelPockets, AngleToPocketWrapsToZero) {
    RouletteWheel w37;
    // The pocket count is set before awake(), and the lookups come after it; keep that order when
    // adding a wheel.
    w37.noOfNumbers = 37;
    w37.awake();
    // About 9.73 degrees a pocket. Rising angles run through the wheel from 0 to 26, so 32, the
    // other neighbour of zero, is found at step 36.
    float pocket = 360.f / 37.f;
    EXPECT_EQ(w37.NumberAt(0), 0);
    EXPECT_EQ(w37.NumberAt(pocket), 26);
    EXPECT_EQ(w37.NumberAt(pocket * 36), 32);
    // 360 less a quarter pocket is 36.75 pockets, which rounds to 37 and has to wrap to index 0
    // rather than run past the last pocket.
    EXPECT_EQ(w37.NumberAt(360 - pocket / 4), 0);   // within half a pocket below 360
    RouletteWheel w13;
    w13.noOfNumbers = 13;
    w13.awake();
    EXPECT_EQ(w13.NumberAt(360.f / 13.f * 12), 5);
    // 359.9 degrees is about 12.996 pockets of 27.69 degrees, so it rounds to 13 and wraps to zero
    // on the small wheel too.
    EXPECT_EQ(w13.NumberAt(359.9f), 0);
    RouletteWheel odd;
    // A wheel without pockets answers -1 instead of dividing the circle by zero.
    odd.noOfNumbers = 0;
    odd.awake();
    EXPECT_EQ(odd.NumberAt(10), -1);
}

// Bet types with a name run from 0 to 11; an id on either side of that range gives an empty text,
// not a failure.
TEST(Names, BetTypesAndChipTexts) {
    EXPECT_EQ(RouletteNumbersView::GetBetTypeText(0), "STRAIGHT");
    EXPECT_EQ(RouletteNumbersView::GetBetTypeText(7), "RED/BLACK");
    EXPECT_EQ(RouletteNumbersView::GetBetTypeText(11), "ZERO");
    EXPECT_EQ(RouletteNumbersView::GetBetTypeText(12), "");
    EXPECT_EQ(RouletteNumbersView::GetBetTypeText(-1), "");
    struct Case {
        std::int64_t value;
        // Values are hundredths. Zeros at the end of the fraction are dropped, so 50 reads 0.5 and
        // 100 reads 1, while 125 keeps both digits. Thousands get no separator: 500000 reads 5000.
        const char *text;
    } chips[] = {{50, "0.5"}, {10, "0.1"}, {100, "1"}, {2500, "25"}, {125, "1.25"}, {5, "0.05"}, {500000, "5000"}};
    for (auto &c : chips) EXPECT_EQ(MathExtensions::ChipText(c.value), c.text);
    EXPECT_EQ(MathExtensions::WithoutStars("***$1.00***"), "$1.00");
}

} // namespace
