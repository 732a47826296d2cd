#include "roulette/RouletteFormat.h"

#include <cctype>

namespace {
std::string grouped(std::uint64_t whole) {
    std::string digits = std::to_string(whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}
} // namespace

std::string RouletteFormat::Amount(std::int64_t minor) {
    std::uint64_t m = magnitude(minor);
    std::string cents = std::to_string(m % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (minor < 0 ? "-" : "") + grouped(m / 100) + "." + cents;
}

std::string RouletteFormat::General(std::int64_t minor) {
    std::uint64_t m = magnitude(minor);
    std::string out = (minor < 0 ? "-" : "") + std::to_string(m / 100);
    if (m % 100) {
        std::string cents = std::to_string(m % 100);
        if (cents.size() < 2) cents.insert(0, "0");
        if (cents.back() == '0') cents.pop_back();
        out += "." + cents;
    }
    return out;
}

std::string RouletteFormat::ChipLabel(std::int64_t minor) {
    if (minor < 100) return std::to_string(minor) + "c";
    if (minor >= 100000) {
        // Thousands of major units to one decimal, halves to even.
        std::uint64_t m = magnitude(minor);
        std::uint64_t tenths = m / 10000, rest = m % 10000;
        if (rest > 5000 || (rest == 5000 && tenths % 2 == 1)) ++tenths;
        std::string out = std::to_string(tenths / 10);
        if (tenths % 10) out += "." + std::to_string(tenths % 10);
        return out + "k";
    }
    return General(minor);
}

std::string RouletteFormat::PlainLabel(std::int64_t minor) {
    if (minor < 100) return std::to_string(minor) + "c";
    return General(minor);
}

bool RouletteFormat::SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
