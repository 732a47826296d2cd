#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Classic roulette's own small texts: a chip's label after an undo and case-blind comparisons of
// brand and jurisdiction codes. Amounts go through the core's money texts.
class RouletteFormat {
public:
    // "20c" below one unit, else the shortest decimal ("2.5", "1000": no "k").
    static std::string PlainLabel(std::int64_t cents);
    static bool SameText(std::string_view a, std::string_view b);
    // A chip label halved, its unit kept: "50c" gives "25c", "1k" "0.5k", "10" "5"; a label
    // that is not a number counts as 0.
    static std::string HalfLabel(const std::string &label);
};
