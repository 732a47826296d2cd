/*
 * Checks that WallClock turns date text into an instant with a zone offset, turns instants back
 * into local calendar fields, and reads either a fixed start moved on by engine frames or the
 * machine's local time. Parsing and conversion are static calls and need no engine. The clock is
 * reached through one shared accessor, so the fixture tests set its mode themselves before reading
 * it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "support/TestSupport.h"

using engine::LocalDateTime;
using engine::WallClock;
using engine::WallInstant;

namespace {
struct WallClockTest : ::testing::Test {
    testsupport::TempDir dir;
    engine::Engine engine{{dir.str(), dir.str()}};
};
} // namespace

TEST(WallClockText, ParsesInstantsAndZones) {
    struct Case {
        const char *text;
        bool ok;
        std::int64_t unixSeconds;
        int offset;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", true, 0, 0},
        {"2026-12-26T09:05:00+01:00", true, 1798272300, 60},
        {"2026-12-26T08:05:00Z", true, 1798272300, 0},
        {"2024-02-29T23:59:59-03:30", true, 1709263799, -210},
        {"1969-12-31T23:59:59Z", true, -1, 0},
        {"2023-02-29T00:00:00Z", false, 0, 0},     // no such day
        {"2026-12-26T24:00:00Z", false, 0, 0},
        {"2026-12-26T09:05:00", false, 0, 0},       // no zone
        {"2026-12-26T09:05:00+19:00", false, 0, 0},
        {"2026-12-26T09:05:00+01:60", false, 0, 0},
        {"2026-12-26 09:05:00Z", false, 0, 0},
        {"0000-01-01T00:00:00Z", false, 0, 0},
        {"", false, 0, 0},
        {"2026-1a-26T09:05:00Z", false, 0, 0},
    };
    for (auto &c : cases) {
        auto got = WallClock::parse(c.text);
        ASSERT_EQ(got.has_value(), c.ok) << c.text;
        // Rejected rows end here, so their zero seconds and offset are not compared.
        if (!got) continue;
        EXPECT_EQ(got->unixSeconds, c.unixSeconds) << c.text;
        EXPECT_EQ(got->utcOffsetMinutes, c.offset) << c.text;
    }
    // One second before the epoch must borrow from the date: -1 gives 23:59:59 on 31 December
    // 1969, not a negative field.
    EXPECT_EQ(WallClock::localAt({-1, 0}), (LocalDateTime{1969, 12, 31, 23, 59, 59, 0}));
    // -210 minutes is -12600 s, which takes 03:29:59 UTC on 1 March back to 23:59:59 on the leap
    // day.
    EXPECT_EQ(WallClock::localAt({1709263799, -210}), (LocalDateTime{2024, 2, 29, 23, 59, 59, -210}));
}

TEST_F(WallClockTest, FixedClockReadsItsZoneAndRunsWithTheFrames) {
    auto &clock = WallClock::get();
    engine.tick(3.5);   // time already run before the fix does not count
    ASSERT_TRUE(clock.fix(*WallClock::parse("2026-12-26T09:04:58+01:00")));
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 26, 9, 4, 58, 60}));
    engine::Time::setTimeScale(0);   // a paused game's clock still runs
    for (int i = 0; i < 4; ++i) engine.tick(0.5);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 26, 9, 5, 0, 60}));
    // 2.4 s have now run since the fix; the part second does not show.
    engine.tick(0.4);
    EXPECT_EQ(clock.now().second, 0);
    engine.tick(86400);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 27, 9, 5, 0, 60}));
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(clock.fix({0, 19 * 60}));
    // This instant falls near the year 11476, beyond four-digit years.
    EXPECT_FALSE(clock.fix({300000000000LL, 0}));
    EXPECT_EQ(clock.now().day, 27);   // refused fixes change nothing
}

TEST_F(WallClockTest, UnfixedClockIsTheSystemsLocalTime) {
    auto &clock = WallClock::get();
    // Fixed first, so that useSystemClock() has something to undo.
    ASSERT_TRUE(clock.fix({0, 0}));
    clock.useSystemClock();
    EXPECT_FALSE(clock.isFixed());
    std::time_t before = std::time(nullptr);
    LocalDateTime t = clock.now();
    std::tm local{};
    localtime_r(&before, &local);
    // tm_gmtoff counts seconds, the clock's offset minutes.
    EXPECT_EQ(t.utcOffsetMinutes, local.tm_gmtoff / 60);
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_GE(t.hour, 0);
    EXPECT_LE(t.hour, 23);
}
