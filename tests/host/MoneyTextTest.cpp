// Money texts worked on integers: each form over the amounts where float formatting would go wrong.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/MoneyText.h"

using MoneyText::Rounding;

// The amount is divided by ten to the power of its fraction digits. Fixed rounds to the requested
// decimals, while Shortest drops trailing zeros but does not round: 1005 with 3 digits is 1.005,
// giving "1.01" and "1.005".
TEST(MoneyText, FixedGroupedTwoDecimalsAndShortest) {
    struct Case {
        std::int64_t amount;
        int fractionDigits;
        std::string grouped, plain, shortest;   // Fixed(.., 2, true), Fixed(.., 2, false), Shortest
    };
    // The smallest 64-bit value has no positive counterpart, so a plain negation before formatting
    // would overflow. Negative fraction digits multiply: 7 with -2 is 700.
    const Case cases[] = {
        {0, 2, "0.00", "0.00", "0"},
        {5, 2, "0.05", "0.05", "0.05"},
        {25, 2, "0.25", "0.25", "0.25"},
        {250, 2, "2.50", "2.50", "2.5"},
        {2500, 2, "25.00", "25.00", "25"},
        {123450, 2, "1,234.50", "1234.50", "1234.5"},
        {-5, 2, "-0.05", "-0.05", "-0.05"},
        {-123456789, 2, "-1,234,567.89", "-1234567.89", "-1234567.89"},
        {16777217, 2, "167,772.17", "167772.17", "167772.17"},   // past float's exact integers
        {INT64_MAX, 2, "92,233,720,368,547,758.07", "92233720368547758.07", "92233720368547758.07"},
        {INT64_MIN, 2, "-92,233,720,368,547,758.08", "-92233720368547758.08", "-92233720368547758.08"},
        {1234, 0, "1,234.00", "1234.00", "1234"},
        {7, -2, "700.00", "700.00", "700"},
        {1005, 3, "1.01", "1.01", "1.005"},     // half away from zero
        {-1005, 3, "-1.01", "-1.01", "-1.005"},
        {4, 3, "0.00", "0.00", "0.004"},
        {-4, 3, "0.00", "0.00", "-0.004"},     // no "-0.00"
        {99999, 3, "100.00", "100.00", "99.999"},
        {12, 1000000, "0.00", "0.00", ""},      // wire fraction digits are clamped; shortest not checked
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " / 10^" + std::to_string(c.fractionDigits));
        EXPECT_EQ(MoneyText::Fixed(c.amount, c.fractionDigits, 2, true), c.grouped);
        EXPECT_EQ(MoneyText::Fixed(c.amount, c.fractionDigits, 2, false), c.plain);
        if (!c.shortest.empty()) {
            EXPECT_EQ(MoneyText::Shortest(c.amount, c.fractionDigits), c.shortest);
        }
        // These two take no digit count and assume hundredths, so they can be compared only for
        // two digits.
        if (c.fractionDigits == 2) {
            EXPECT_EQ(MoneyText::Grouped(c.amount), c.grouped);
            EXPECT_EQ(MoneyText::TwoDecimals(c.amount), c.plain);
        }
    }
    // 1.25 lies halfway and goes to the even 1.2, and 1.35 to the even 1.4. Calls without a
    // rounding argument send halves away from zero.
    EXPECT_EQ(MoneyText::Fixed(125, 2, 1, false, Rounding::HalfToEven), "1.2");
    EXPECT_EQ(MoneyText::Fixed(135, 2, 1, false, Rounding::HalfToEven), "1.4");
    EXPECT_EQ(MoneyText::Fixed(125, 2, 0, false), "1");
    EXPECT_EQ(MoneyText::Fixed(150, 2, 0, false), "2");
}

// The result keeps the unit of the input. 255 with 2 digits to 1 decimal is 25.5 steps of ten; the
// even neighbour is 26, so it becomes 260. 245 is 24.5 steps and becomes 240, or 250 when halves
// go away from zero.
TEST(MoneyText, RoundStaysInMinorUnits) {
    struct Case {
        std::int64_t amount;
        int fractionDigits, decimals;
        Rounding rounding;
        std::int64_t rounded;
    };
    // With 40 digits the rounding step is far larger than any 64-bit amount, so the result is 0.
    const Case cases[] = {
        {255, 2, 1, Rounding::HalfToEven, 260},
        {245, 2, 1, Rounding::HalfToEven, 240},
        {245, 2, 1, Rounding::HalfAwayFromZero, 250},
        {-245, 2, 1, Rounding::HalfAwayFromZero, -250},
        {-255, 2, 1, Rounding::HalfToEven, -260},
        {246, 2, 1, Rounding::HalfToEven, 250},
        {1234, 2, 2, Rounding::HalfToEven, 1234},   // nothing to drop
        {1234, 2, 5, Rounding::HalfToEven, 1234},
        {INT64_MAX, 2, 0, Rounding::HalfToEven, 9223372036854775800},
        {INT64_MAX, 1, 0, Rounding::HalfToEven, INT64_MAX},   // would pass the end: saturates
        {INT64_MIN, 1, 0, Rounding::HalfToEven, INT64_MIN},
        {INT64_MAX, 40, 0, Rounding::HalfToEven, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(MoneyText::Round(c.amount, c.fractionDigits, c.decimals, c.rounding), c.rounded)
            << c.amount << " to " << c.decimals;
}

// Below 100 cents the flag chooses between "20c" and "0.2". From 100000 cents the label counts
// thousands with at most one decimal: 125001 is 1.25001k, just past the half, hence "1.3k". 99999
// stays below that border and keeps its exact "999.99".
TEST(MoneyText, ChipLabels) {
    struct Case {
        std::int64_t cents;
        std::string withCents, plain;
    };
    const Case cases[] = {
        {20, "20c", "0.2"},
        {50, "50c", "0.5"},
        {0, "0c", "0"},
        {100, "1", "1"},
        {250, "2.5", "2.5"},
        {2500, "25", "25"},
        {99999, "999.99", "999.99"},
        {100000, "1k", "1k"},
        {250000, "2.5k", "2.5k"},
        {125000, "1.2k", "1.2k"},    // halves to even
        {135000, "1.4k", "1.4k"},
        {125001, "1.3k", "1.3k"},
        {10000000, "100k", "100k"},
        {INT64_MAX, "92233720368547.8k", "92233720368547.8k"},
    };
    for (auto &c : cases) {
        EXPECT_EQ(MoneyText::ChipLabel(c.cents, true), c.withCents) << c.cents;
        EXPECT_EQ(MoneyText::ChipLabel(c.cents, false), c.plain) << c.cents;
    }
}
