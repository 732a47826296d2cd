#include "services/ExtensionMethods.h"

#include <algorithm>

namespace {
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}
} // namespace

std::string ExtensionMethods::GetStringAfterChar(std::string_view value, std::string_view character) {
    if (isBlank(value)) return {};
    auto pos = value.rfind(character);
    if (pos == std::string_view::npos || pos == 0 || character.empty()) return std::string(value);
    return std::string(value.substr(pos + character.size()));
}

std::string ExtensionMethods::GetUntilDot(std::string_view text, std::string_view stopAt) {
    if (isBlank(text)) return {};
    auto pos = text.find(stopAt);
    if (pos == std::string_view::npos || pos == 0) return {};
    return std::string(text.substr(0, pos));
}

std::string ExtensionMethods::StringCharUpdator(std::string_view text, char currencyChar, char updateChar) {
    std::string out(text);
    std::replace(out.begin(), out.end(), currencyChar, updateChar);
    return out;
}
