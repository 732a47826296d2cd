/*
 * Formats an amount through MoneyText::Fixed and puts the symbol before any minus sign.
 */
#include "host/GameCurrencyDetails.h"

#include "host/MoneyText.h"

std::string GameCurrencyDetails::GetCurrency(std::int64_t number, bool appendSymbol) const {
    std::string text = MoneyText::Fixed(number, defaultFractionDigits, 2, true);
    if (appendSymbol && symbol) text.insert(0, *symbol);
    return text;
}
