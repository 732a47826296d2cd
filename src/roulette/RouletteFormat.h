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
};
