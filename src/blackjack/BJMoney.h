#pragma once
#include <cstdint>
#include <string>

// This table's money texts. Amounts are cents.
class BJMoney {
public:
    // The symbol and the grouped amount with two decimals: "$1,234.50".
    static std::string BetText(const std::string &symbol, std::int64_t cents);
    // The shortest decimal of cents / 100: "0.25", "2.5", "25".
    static std::string Shortest(std::int64_t cents);
    // A chip's label: the shortest decimal, from 1,000 units on thousands with one decimal (halves to
    // even) and "k".
    static std::string ChipLabel(std::int64_t cents);
    // The label of a chip flying back on undo: exactly 1,000 reads "1K", exactly 2,500 "2.5K".
    static std::string UndoChipLabel(std::int64_t cents);
    // The built-in resource name of a chip picture: the shortest decimal with "_" for "."; "" for none.
    static std::string PictureKey(std::int64_t cents);
};
