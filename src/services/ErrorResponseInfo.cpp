/*
 * Turns the "actions" object of an error reply into button names with their ids. AddActions walks
 * the entries and lets toActionId convert each value. One bad entry costs only its own button, as
 * the loop goes on to the next.
 */
#include "services/ErrorResponseInfo.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace {

// On false, out may already have been written, so callers must ignore it.
bool toActionId(const nlohmann::ordered_json &v, std::int32_t &out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values, and a huge one read
    // as signed would turn negative.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 3.0 passes as 3 and 3.5 is refused. The range check must precede the cast, which is
        // undefined for values that do not fit.
        if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
        out = static_cast<std::int32_t>(d);
        return true;
    }
    if (v.is_string()) {
        const auto &s = v.get_ref<const std::string &>();
        const char *end = s.data() + s.size();
        auto [p, ec] = std::from_chars(s.data(), end, out);
        // The whole text must be used up, so "12abc" fails, as do an overflowing number and a
        // leading space or plus sign.
        return ec == std::errc() && p == end && !s.empty();
    }
    return false;
}

} // namespace

void ErrorResponseInfoData::AddActions(const nlohmann::ordered_json &actionsObject) {
    if (!actionsObject.is_object()) {
        engine::Log::warning("error reply: \"actions\" is not an object; no buttons");
        return;
    }
    for (auto it = actionsObject.begin(); it != actionsObject.end(); ++it) {
        std::int32_t id = 0;
        if (!toActionId(it.value(), id)) {
            engine::Log::warning("error reply: action '" + it.key() + "' has no integer id: " + it.value().dump());
            continue;
        }
        actions.emplace_back(it.key(), id);
    }
}
