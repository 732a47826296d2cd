#include "sliderroulette/MathExtensions.h"

#include "sliderroulette/Information.h"

namespace Casino::SliderGames::Roulette {

namespace {
const GameCurrencyDetails &currency() {
    static const GameCurrencyDetails none;
    Information *info = Information::Instance();
    return info ? info->GameInfo().gameCurrencyDetails : none;
}
} // namespace

std::string MathExtensions::WithoutStars(std::string text) {
    for (auto p = text.find("***"); p != std::string::npos; p = text.find("***", p)) text.erase(p, 3);
    return text;
}

std::string MathExtensions::ToCurrency(std::int64_t amount) { return WithoutStars(currency().GetCurrency(amount, true)); }

std::string MathExtensions::ToFloat(std::int64_t amount) { return WithoutStars(currency().GetCurrency(amount, false)); }

std::string MathExtensions::ChipText(std::int64_t amount) {
    bool negative = amount < 0;
    std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text = (negative ? "-" : "") + std::to_string(m / 100);
    if (auto cents = m % 100) {
        text += cents % 10 ? "." + std::string(cents < 10 ? "0" : "") + std::to_string(cents)
                           : "." + std::to_string(cents / 10);
    }
    return text;
}

} // namespace Casino::SliderGames::Roulette
