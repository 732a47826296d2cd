#include "blackjack/BJMoney.h"

#include <cstdlib>
#include <limits>

namespace {

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::string grouped(std::uint64_t units) {
    std::string digits = std::to_string(units);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// units and hundredths with trailing zeros dropped.
std::string shortestOf(std::uint64_t hundredths) {
    std::string s = std::to_string(hundredths / 100);
    unsigned frac = static_cast<unsigned>(hundredths % 100);
    if (frac == 0) return s;
    s += '.';
    s += char('0' + frac / 10);
    if (frac % 10) s += char('0' + frac % 10);
    return s;
}

} // namespace

std::string BJMoney::BetText(const std::string &symbol, std::int64_t cents) {
    std::uint64_t m = magnitude(cents);
    std::string frac = std::to_string(m % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return symbol + (cents < 0 ? "-" : "") + grouped(m / 100) + "." + frac;
}

std::string BJMoney::Shortest(std::int64_t cents) {
    return (cents < 0 ? "-" : "") + shortestOf(magnitude(cents));
}

std::string BJMoney::ChipLabel(std::int64_t cents) {
    std::uint64_t m = magnitude(cents);
    if (m < 100000) return Shortest(cents);
    // Thousands with one decimal: tenths of a thousand are 10,000 cents.
    std::uint64_t q = m / 10000, r = m % 10000;
    if (r > 5000 || (r == 5000 && (q % 2 == 1))) ++q;
    std::string s = std::to_string(q / 10);
    if (q % 10) s += "." + std::to_string(q % 10);
    return (cents < 0 ? "-" : "") + s + "k";
}

std::string BJMoney::UndoChipLabel(std::int64_t cents) {
    if (cents == 100000) return "1K";
    if (cents == 250000) return "2.5K";
    return Shortest(cents);
}

std::string BJMoney::PictureKey(std::int64_t cents) {
    if (cents <= 0) return {};
    std::string s = Shortest(cents);
    for (char &c : s)
        if (c == '.') c = '_';
    return s;
}

std::int64_t BJMoney::RoundToTenth(std::int64_t cents) {
    std::int64_t q = cents / 10, r = cents % 10;
    if (r < 0) {
        r += 10;
        --q;
    }
    if (r > 5 || (r == 5 && (q % 2 != 0))) ++q;
    if (q > std::numeric_limits<std::int64_t>::max() / 10) return std::numeric_limits<std::int64_t>::max();
    return q * 10;
}
