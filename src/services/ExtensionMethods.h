#pragma once
#include <string>
#include <string_view>

// Small text operations shared by the module.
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
};
