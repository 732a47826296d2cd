#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class Transform; }

// Small text operations shared by the module: localised texts with amounts, times, child clean-up.
class ExtensionMethods {
public:
    // The text after the last occurrence of character; the whole value when it does not occur or
    // occurs only at the start; "" for an empty or blank value.
    static std::string GetStringAfterChar(std::string_view value, std::string_view character);
    // The text before the first occurrence of stopAt; "" when it does not occur, occurs at the start,
    // or the text is empty or blank.
    static std::string GetUntilDot(std::string_view text, std::string_view stopAt);
    // The text with every currencyChar replaced by updateChar.
    static std::string StringCharUpdator(std::string_view text, char currencyChar, char updateChar);

    // The key's text in the current language table; "" without a language manager or key.
    static std::string GetLocalizedValue(const std::string &key);
    static std::string GetLocalizedValue(const std::string &key, const std::vector<std::int64_t> &amount);
    static std::string GetLocalizedValue(const std::string &key, const std::vector<std::int64_t> &amount,
                                         const std::string &currencySymbol);
    // "{amount_1}" and "{amount_2}" become symbol + amount / 100 with two decimals.
    static std::string StringUpdator(const std::string &text, const std::vector<std::int64_t> &replaceAmount,
                                     const std::string &symbol);
    // 1970-01-01 00:00:00 UTC plus unixtime milliseconds, in the device's local time.
    static std::tm GetLocalDateTime(std::int64_t unixtime);
    // Destroys every child object (they go at the end of the frame).
    static engine::Transform &RemoveAllChild(engine::Transform &transform);

    // Minor units as major units with two decimals ("12.50", "-0.05"), computed in integers.
    static std::string minorUnitsText(std::int64_t amount);
};
