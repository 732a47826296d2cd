/*
 * Formats money amounts with the loaded game's currency details, looked up anew on each call;
 * while there is no Information instance, a default-constructed set does the formatting.
 */
#include "slots/MathExtensions.h"

#include "slots/Information.h"

namespace Casino::Utilities {

namespace {
const GameCurrencyDetails &currency() {
    static const GameCurrencyDetails none;
    auto *info = Casino::Slots::Information::Instance();
    return info ? info->GameInfo().args.gameCurrencyDetails : none;
}
} // namespace

std::string MathExtensions::ToCurrency(std::int64_t amount) { return currency().GetCurrency(amount, true); }
std::string MathExtensions::ToFloat(std::int64_t amount) { return currency().GetCurrency(amount, false); }

} // namespace Casino::Utilities
