/*
 * Turns amounts into money texts, two of them through the currency details of the current game and
 * one as a bare number.
 */
#include "sliderroulette/MathExtensions.h"

#include "host/MoneyText.h"
#include "sliderroulette/Information.h"

namespace Casino::SliderGames::Roulette {

namespace {
const GameCurrencyDetails &currency() {
    // Handed out by reference while no Information exists, so it has to be static.
    static const GameCurrencyDetails none;
    Information *info = Information::Instance();
    return info ? info->GameInfo().gameCurrencyDetails : none;
}
} // namespace

std::string MathExtensions::WithoutStars(std::string text) {
    // Searching again from p is enough, since nothing before p held a match.
    for (auto p = text.find("***"); p != std::string::npos; p = text.find("***", p)) text.erase(p, 3);
    return text;
}

std::string MathExtensions::ToCurrency(std::int64_t amount) { return WithoutStars(currency().GetCurrency(amount, true)); }

std::string MathExtensions::ToFloat(std::int64_t amount) { return WithoutStars(currency().GetCurrency(amount, false)); }

std::string MathExtensions::ChipText(std::int64_t amount) { return MoneyText::Shortest(amount, 2); }

} // namespace Casino::SliderGames::Roulette
