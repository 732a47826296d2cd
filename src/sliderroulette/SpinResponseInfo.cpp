/*
 * Checks a parsed spin reply before filling a SpinResponseInfo from it, so a malformed reply gives
 * nullopt rather than default values for the three required fields.
 */
#include "sliderroulette/SpinResponseInfo.h"

namespace Casino::SliderGames::Roulette {

namespace {
bool isInteger(const OrderedJson &data, const char *key) {
    auto it = data.find(key);
    if (it == data.end()) return false;
    // Above the signed 64-bit range the reader would fall back to the default silently.
    if (it->is_number_unsigned()) return it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    // A fractional value such as 12.0 is rejected too.
    return it->is_number_integer();
}
} // namespace

std::optional<SpinResponseInfo> SpinResponseInfo::Read(const OrderedJson &totalData, int pockets) {
    if (!totalData.is_object()) return std::nullopt;
    auto args = totalData.find("args");
    if (args == totalData.end() || !args->is_object()) return std::nullopt;
    auto data = args->find("data");
    if (data == args->end() || !data->is_object()) return std::nullopt;
    if (!isInteger(*data, "spinResult") || !isInteger(*data, "tableBalance") || !isInteger(*data, "totalWin"))
        return std::nullopt;
    // The key is known to exist here, which const operator[] requires. With 37 pockets, 36 passes
    // and 37 is refused.
    auto result = (*data)["spinResult"].get<std::int64_t>();
    if (result < 0 || result >= pockets) return std::nullopt;
    SpinResponseInfo info;
    PlainRecord::read(totalData, info);
    return info;
}

} // namespace Casino::SliderGames::Roulette
