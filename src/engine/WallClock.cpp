/*
 * Turns an instant and a UTC offset into calendar fields, taken from the system clock or from an
 * instant set by fix. While fixed, the reading is that instant plus the whole seconds of engine
 * realtime passed since the fix. parse yields a WallInstant that fix accepts, both holding to the
 * same limits on offset and UTC instant. localAt does the calendar arithmetic for the fixed clock
 * and for the fallback when the system zone can't be read.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr int kMaxOffsetMinutes = 18 * 60;
// 0001-01-01 and 9999-12-31 23:59:59 UTC.
constexpr std::int64_t kMinSeconds = -62135596800LL;
constexpr std::int64_t kMaxSeconds = 253402300799LL;

// Reads 0 when no engine is current, so the clock can be fixed and read without one.
double realtimeNow() {
    Engine *e = Engine::current();
    return e ? e->timeState().realtime : 0;
}

// Reads exactly n ASCII digits; signs and spaces fail. On failure `out` may hold a partial number.
bool digits(std::string_view s, std::size_t at, std::size_t n, int &out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

WallClock &WallClock::get() { return Engine::get().service<WallClock>(); }

LocalDateTime WallClock::localAt(WallInstant at) {
    using namespace std::chrono;
    std::int64_t local = at.unixSeconds + std::int64_t{at.utcOffsetMinutes} * 60;
    // Rounds down, since plain division rounds towards zero. Local second -1 gives day -1 and
    // inDay 86399, which is 23:59:59 on 1969-12-31; rounding to day 0 would leave a negative time
    // of day.
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    std::int64_t inDay = local - days * 86400;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    t.utcOffsetMinutes = at.utcOffsetMinutes;
    return t;
}

LocalDateTime WallClock::now() const {
    if (fixed_) {
        double run = std::floor(realtimeNow() - fixed_->realtimeAtFix);
        WallInstant at = fixed_->at;
        // The elapsed time is held at 0 so that a realtime lower than at the fix can't move the
        // clock back before the fixed instant.
        at.unixSeconds += static_cast<std::int64_t>(std::max(run, 0.0));
        return localAt(at);
    }
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return localAt({static_cast<std::int64_t>(seconds), 0});
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59);   // a leap second shows as :59
    t.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return t;
}

bool WallClock::fix(WallInstant at) {
    // Both checks come before the assignment, so a refused call keeps an earlier fix.
    if (at.utcOffsetMinutes < -kMaxOffsetMinutes || at.utcOffsetMinutes > kMaxOffsetMinutes) return false;
    if (at.unixSeconds < kMinSeconds || at.unixSeconds > kMaxSeconds) return false;
    fixed_ = Fixed{at, realtimeNow()};
    return true;
}

std::optional<WallInstant> WallClock::parse(std::string_view s) {
    int year, month, day, hour, minute, second;
    // The shortest valid text is 19 characters of date and time plus "Z". Testing the size first
    // keeps the fixed index reads in range.
    if (s.size() < 20 || !digits(s, 0, 4, year) || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
        !digits(s, 8, 2, day) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' ||
        !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    int offset = 0;
    std::string_view zone = s.substr(19);
    if (zone == "Z") {
        offset = 0;
    } else {
        int oh, om;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !digits(zone, 1, 2, oh) || zone[3] != ':' ||
            !digits(zone, 4, 2, om) || om > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210.
        offset = (oh * 60 + om) * (zone[0] == '-' ? -1 : 1);
        if (offset < -kMaxOffsetMinutes || offset > kMaxOffsetMinutes) return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days such as February 30, but chrono has a year 0, so that is refused
    // separately.
    if (year < 1 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    std::int64_t local = days * 86400 + hour * 3600 + minute * 60 + second;
    WallInstant at{local - std::int64_t{offset} * 60, offset};
    // Checked after the offset is taken off, as that can cross the limit:
    // 0001-01-01T00:00:00+01:00 is an hour before the minimum.
    if (at.unixSeconds < kMinSeconds || at.unixSeconds > kMaxSeconds) return std::nullopt;
    return at;
}

} // namespace engine
