#pragma once
// Money texts for the game screens. Amounts arrive as integers in minor units; every text here is
// worked on those integers and their decimal digits, never through floating point, so no amount
// shows a cent more or less than the server sent.
#include <cstdint>
#include <string>

namespace MoneyText {

enum class Rounding { HalfAwayFromZero, HalfToEven };

// amount / 10^fractionDigits with exactly `decimals` decimals, ',' between groups of three digits when
// grouped, a leading '-' unless the text is all zeros. Fixed(123456, 2, 2, true) = "1,234.56";
// Fixed(5, 3, 2, false) = "0.01". fractionDigits may come from the wire: it is clamped to what a
// real currency can have.
std::string Fixed(std::int64_t amount, int fractionDigits, int decimals, bool grouped,
                  Rounding rounding = Rounding::HalfAwayFromZero);

// The "{0:n}" form of an amount in hundredths: Grouped(123450) = "1,234.50".
std::string Grouped(std::int64_t cents);

// The "0.00" form of an amount in hundredths, no digit groups: TwoDecimals(123450) = "1234.50".
std::string TwoDecimals(std::int64_t cents);

// The shortest decimal of amount / 10^fractionDigits: 25 = "0.25", 250 = "2.5", 2500 = "25",
// -5 = "-0.05"; no digit groups.
std::string Shortest(std::int64_t amount, int fractionDigits = 2);

// The amount rounded to `decimals` decimals of the major unit, still in minor units:
// Round(255, 2, 1) = 260 (2.55 to 2.6), Round(245, 2, 1) = 240 with halves to even. Saturates at the
// ends of the 64-bit range.
std::int64_t Round(std::int64_t amount, int fractionDigits, int decimals, Rounding rounding = Rounding::HalfToEven);

// A chip's label from its value in hundredths: the shortest decimal ("1", "2.5", "25"); from 1,000
// units on the thousands rounded to one decimal, halves to even, then "k" ("1k", "2.5k", "1.2k" for
// 1,250); with centsBelowOneUnit, a value below one unit as its cents and "c" ("20c").
// A game that rounds the chip value first does so with Round.
std::string ChipLabel(std::int64_t cents, bool centsBelowOneUnit);

} // namespace MoneyText
