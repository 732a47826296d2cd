#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Classic roulette's texts of amounts (minor units in, text out) and its case-blind comparisons.
class RouletteFormat {
public:
    // Grouped with two decimals: 106400 -> "1,064.00".
    static std::string Amount(std::int64_t minor);
    // Shortest decimal form of the major amount: 250 -> "2.5", 100000 -> "1000".
    static std::string General(std::int64_t minor);
    // A rack chip's label: "20c" below 1, "1.2k" from 1000 (tenths, halves to even), else General.
    static std::string ChipLabel(std::int64_t minor);
    // A chip's label after an undo: "20c" below 1, else General.
    static std::string PlainLabel(std::int64_t minor);
    static bool SameText(std::string_view a, std::string_view b);
};
