#pragma once
#include <cstdint>
#include <string>

namespace Casino::Utilities {

// Money texts of the slot screens, over the load message's currency.
class MathExtensions {
public:
    static std::string ToCurrency(std::int64_t amount);   // with the currency symbol
    static std::string ToFloat(std::int64_t amount);      // without
};

} // namespace Casino::Utilities
