/*
 * Builds and compares the short texts shown on chips and used for brand checks. PlainLabel works
 * from whole cents, while HalfLabel has to read a printed label back into a number.
 */
#include "roulette/RouletteFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/MoneyText.h"

std::string RouletteFormat::PlainLabel(std::int64_t cents) {
    if (cents >= 0 && cents < 100) return std::to_string(cents) + "c";
    return MoneyText::Shortest(cents);
}

bool RouletteFormat::SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string RouletteFormat::HalfLabel(const std::string &label) {
    std::string unit;
    std::string number = label;
    for (const char *u : {"c", "k"}) {
        auto at = label.find(u);
        if (at != std::string::npos) {
            unit = u;
            number = label.substr(0, at);
            break;
        }
    }
    char *end = nullptr;
    double v = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v)) v = 0;
    char buf[32];
    // %.7g prints no trailing zeros, so 50 halves to "25" and 1 to "0.5".
    std::snprintf(buf, sizeof buf, "%.7g", v / 2);
    return buf + unit;
}
