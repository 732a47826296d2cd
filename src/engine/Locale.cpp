/*
 * Works out the device's language and country from a tag set by the host or, failing that, from
 * environment variables. Both sources go through parseLocaleTag, and the mutex guards only the
 * host's override.
 */
#include "engine/Locale.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
// An engaged value with empty fields still counts as set: after setDeviceLocale("C") the system's
// locale isn't consulted.
std::optional<DeviceLocale> g_set;

bool allAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}
bool allDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

} // namespace

DeviceLocale parseLocaleTag(std::string_view tag) {
    // "ll_CC.codeset@modifier": the codeset and the modifier say nothing of language or country.
    if (auto cut = tag.find_first_of(".@"); cut != std::string_view::npos) tag = tag.substr(0, cut);
    std::vector<std::string_view> parts;
    while (!tag.empty()) {
        auto sep = tag.find_first_of("_-");
        parts.push_back(tag.substr(0, sep));
        if (sep == std::string_view::npos) break;
        tag.remove_prefix(sep + 1);
    }
    DeviceLocale out;
    // The language is two to eight letters, in the case given; otherwise both fields stay empty.
    if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 8 || !allAlpha(parts[0])) return out;
    if (parts[0] == "C" || parts[0] == "POSIX") return out;
    out.language = std::string(parts[0]);
    std::size_t i = 1;
    // "zh-Hant-TW" skips "Hant" here and takes "TW" as the country; "es_419" takes "419".
    if (i < parts.size() && parts[i].size() == 4 && allAlpha(parts[i])) ++i;   // a script subtag
    if (i < parts.size() &&
        ((parts[i].size() == 2 && allAlpha(parts[i])) || (parts[i].size() == 3 && allDigits(parts[i]))))
        out.country = std::string(parts[i]);
    return out;
}

DeviceLocale systemLocale() {
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *v = std::getenv(name);
        // An empty variable counts as unset, but LC_ALL=C ends the search with an empty result
        // even if LANG names a language.
        if (v && *v) return parseLocaleTag(v);
    }
    return {};
}

DeviceLocale deviceLocale() {
    {
        std::lock_guard lock(g_mutex);
        if (g_set) return *g_set;
    }
    return systemLocale();
}

void setDeviceLocale(std::string_view tag) {
    std::lock_guard lock(g_mutex);
    if (tag.empty()) g_set.reset();
    else g_set = parseLocaleTag(tag);
}

} // namespace engine
