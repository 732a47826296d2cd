/*
 * Turns raw values into display text and clears child objects, with no state of its own. A
 * localised text is looked up through the language manager, then its placeholders are filled with
 * amounts formatted from minor units. Without a manager or key the looked-up text is empty, so the
 * filled result is empty too.
 */
#include "services/ExtensionMethods.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/LanguageSelectManager.h"

namespace {
// An empty view counts as blank, since all_of holds on an empty range.
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}
} // namespace

std::string ExtensionMethods::GetStringAfterChar(std::string_view value, std::string_view character) {
    if (isBlank(value)) return {};
    auto pos = value.rfind(character);
    // An empty separator is caught here because rfind would match it at the end and the result
    // would be empty. With "/" as separator, "a/b/c" gives "c" and "/abc" stays whole.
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


std::string ExtensionMethods::GetLocalizedValue(const std::string &key) {
    LanguageSelectManager *lm = LanguageSelectManager::Instance();
    return lm ? lm->GetJsonFileText(key) : std::string();
}

std::string ExtensionMethods::GetLocalizedValue(const std::string &key, const std::vector<std::int64_t> &amount) {
    return StringUpdator(GetLocalizedValue(key), amount, "");
}

std::string ExtensionMethods::GetLocalizedValue(const std::string &key, const std::vector<std::int64_t> &amount,
                                                const std::string &currencySymbol) {
    return StringUpdator(GetLocalizedValue(key), amount, currencySymbol);
}

std::string ExtensionMethods::minorUnitsText(std::int64_t amount) {
    bool negative = amount < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing. For -5, m is
    // 5, the cents are padded to "05" and the result is "-0.05".
    std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string cents = std::to_string(m % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(m / 100) + "." + cents;
}

namespace {
void replaceAll(std::string &text, const std::string &from, const std::string &to) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

std::string ExtensionMethods::StringUpdator(const std::string &text, const std::vector<std::int64_t> &replaceAmount,
                                            const std::string &symbol) {
    std::string out = text;
    // A placeholder without a matching amount stays in the text. With symbol "$" and amount 1250,
    // "{amount_1}" becomes "$12.50".
    if (!replaceAmount.empty()) replaceAll(out, "{amount_1}", symbol + minorUnitsText(replaceAmount[0]));
    if (replaceAmount.size() >= 2) replaceAll(out, "{amount_2}", symbol + minorUnitsText(replaceAmount[1]));
    return out;
}

std::tm ExtensionMethods::GetLocalDateTime(std::int64_t unixtime) {
    std::time_t seconds = static_cast<std::time_t>(unixtime / 1000);
    // Division truncates towards zero, so negative times with a remainder step back one second:
    // -1500 ms gives -1, then -2.
    if (unixtime % 1000 < 0) --seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

engine::Transform &ExtensionMethods::RemoveAllChild(engine::Transform &transform) {
    if (engine::GameObject *go = transform.gameObject())
        for (auto &child : go->children()) engine::destroy(child.get());
    return transform;
}
