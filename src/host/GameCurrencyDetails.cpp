#include "host/GameCurrencyDetails.h"

#include <algorithm>
#include <string_view>

namespace {
// Beyond these the amount is either below half a cent or past any real currency.
constexpr std::int32_t kMaxFractionDigits = 400;
constexpr std::int32_t kMinFractionDigits = -300;

std::string grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + 3 - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
} // namespace

// Worked on the decimal digits so that no amount loses cents; halves round away from zero.
std::string GameCurrencyDetails::GetCurrency(std::int64_t number, bool appendSymbol) const {
    bool negative = number < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::int32_t fraction = std::clamp(defaultFractionDigits, kMinFractionDigits, kMaxFractionDigits);
    // Amount in hundredths: shift the decimal point by (2 - fraction).
    std::int32_t shift = 2 - fraction;
    std::string cents;
    if (shift >= 0) {
        cents = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        std::size_t drop = static_cast<std::size_t>(-shift);
        bool roundUp;
        if (drop > digits.size()) {
            cents = "0";
            roundUp = false;
        } else {
            roundUp = digits[digits.size() - drop] >= '5';
            cents = digits.substr(0, digits.size() - drop);
            if (cents.empty()) cents = "0";
        }
        if (roundUp) {
            int i = static_cast<int>(cents.size()) - 1;
            while (i >= 0 && cents[static_cast<std::size_t>(i)] == '9') cents[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) cents.insert(cents.begin(), '1');
            else ++cents[static_cast<std::size_t>(i)];
        }
    }
    std::size_t firstNonZero = cents.find_first_not_of('0');
    cents = firstNonZero == std::string::npos ? "0" : cents.substr(firstNonZero);
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    std::string whole = cents.substr(0, cents.size() - 2);
    std::string text = grouped(whole) + "." + cents.substr(cents.size() - 2);
    if (negative && cents.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
    if (appendSymbol && symbol) text.insert(0, *symbol);
    return text;
}
