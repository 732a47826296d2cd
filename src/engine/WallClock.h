#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Engine.h"

namespace engine {

// A local date and time to the second, and its zone's offset from UTC.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;    // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;   // hour 0..23
    int utcOffsetMinutes = 0;               // east of UTC positive
    bool operator==(const LocalDateTime &) const = default;
};

// An instant and the zone it is seen in.
struct WallInstant {
    std::int64_t unixSeconds = 0;
    int utcOffsetMinutes = 0;
};

// The device's date and time for the clock texts games show. It is the only reader of the system
// clock; frames, tweens, routines and time-outs run on Time. Tests and the demo fix it to an instant
// in a zone, from where it advances with the frames.
class WallClock : public Service {
public:
    // The wall clock of the running engine.
    static WallClock &get();

    LocalDateTime now() const;

    // From now on the clock reads `at`, seen in its zone, and runs on with the frames. False, changing
    // nothing, for an offset beyond ±18 hours or an instant outside the years 1 to 9999.
    bool fix(WallInstant at);
    // Back to the system clock and zone.
    void useSystemClock() { fixed_.reset(); }
    bool isFixed() const { return fixed_.has_value(); }

    // "2026-12-26T09:05:00+01:00", "...Z" or "...-03:30": the instant and the zone written.
    static std::optional<WallInstant> parse(std::string_view text);
    // The instant seen in its zone.
    static LocalDateTime localAt(WallInstant at);

private:
    struct Fixed {
        WallInstant at;
        double realtimeAtFix = 0;
    };
    std::optional<Fixed> fixed_;
};

} // namespace engine
