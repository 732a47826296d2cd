/*
 * Turns the args object of a bet-limit reply into plain structs. ReadArgs checks the shape from
 * the outside in, and limitValue checks each number. Everything is gathered in a local record and
 * moved to the caller last, so one bad entry in the list refuses the whole reply.
 */
#include "sliderroulette/BetLimitResponseInfo.h"

#include <limits>

namespace Casino::SliderGames::Roulette {

namespace {
bool limitValue(const OrderedJson &entry, const char *key, std::int32_t &out) {
    auto it = entry.find(key);
    if (it == entry.end() || !(it->is_number_integer() || it->is_number_unsigned())) return false;
    // Unsigned values are handled first, because one above the signed 64-bit range would change
    // its value if read as int64. 2147483647 is the largest accepted, 2147483648 is refused, and 0
    // passes.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    auto v = it->get<std::int64_t>();
    if (v < 0 || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}
} // namespace

bool BetLimitResponseInfo::ReadArgs(const OrderedJson &args, BetLimitResponseInfoArgs &out) {
    if (!args.is_object()) return false;
    auto data = args.find("data");
    if (data == args.end() || !data->is_object()) return false;
    auto list = data->find("betLimits");
    if (list == data->end() || !list->is_array()) return false;
    BetLimitResponseInfoArgs read;
    if (auto mt = args.find("messageType"); mt != args.end() && mt->is_string()) read.messageType = mt->get<std::string>();
    read.data.betLimits.reserve(list->size());
    for (const auto &entry : *list) {
        if (!entry.is_object()) return false;
        BetLimit limit;
        if (!limitValue(entry, "betId", limit.betId) || !limitValue(entry, "minBet", limit.minBet) ||
            !limitValue(entry, "maxBet", limit.maxBet))
            return false;
        read.data.betLimits.push_back(limit);
    }
    out = std::move(read);
    return true;
}

} // namespace Casino::SliderGames::Roulette
