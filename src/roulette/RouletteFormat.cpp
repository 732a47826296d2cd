#include "roulette/RouletteFormat.h"

#include <cctype>

#include "host/MoneyText.h"

std::string RouletteFormat::PlainLabel(std::int64_t cents) {
    if (cents >= 0 && cents < 100) return std::to_string(cents) + "c";
    return MoneyText::Shortest(cents);
}

bool RouletteFormat::SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
