#pragma once
#include <cstdint>
#include <string>

namespace Casino::SliderGames::Roulette {

// Money texts of the game, in the load message's currency.
class MathExtensions {
public:
    // The currency text with its symbol ("$1,234.56"), any "***" removed.
    static std::string ToCurrency(std::int64_t amount);
    // The same without the symbol.
    static std::string ToFloat(std::int64_t amount);
    // amount / 100 as the shortest plain number: 50 gives "0.5", 2500 gives "25".
    static std::string ChipText(std::int64_t amount);
    static std::string WithoutStars(std::string text);
};

} // namespace Casino::SliderGames::Roulette
