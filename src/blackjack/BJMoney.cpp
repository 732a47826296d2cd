/*
 * Turns cents into the table's display texts, leaving the number formatting to MoneyText and
 * adding the table's own special cases.
 */
#include "blackjack/BJMoney.h"

#include "host/MoneyText.h"

std::string BJMoney::BetText(const std::string &symbol, std::int64_t cents) {
    return symbol + MoneyText::Grouped(cents);
}

std::string BJMoney::Shortest(std::int64_t cents) { return MoneyText::Shortest(cents); }

std::string BJMoney::ChipLabel(std::int64_t cents) { return MoneyText::ChipLabel(cents, false); }

std::string BJMoney::UndoChipLabel(std::int64_t cents) {
    // These two amounts alone get a "K": 500000 cents falls through and reads "5000".
    if (cents == 100000) return "1K";
    if (cents == 250000) return "2.5K";
    return MoneyText::Shortest(cents);
}

std::string BJMoney::PictureKey(std::int64_t cents) {
    // Zero and negative amounts have no picture, hence the empty key.
    if (cents <= 0) return {};
    std::string s = MoneyText::Shortest(cents);
    for (char &c : s)
        if (c == '.') c = '_';
    return s;
}
