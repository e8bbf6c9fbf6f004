/*
 * Treats a moment as seconds held in a double and checks its conversions to and from ISO text and
 * OLE day numbers. ParseIso supplies the seconds that the formatting and OLE tests start from. The
 * last test drives a clock instance by hand, then hands it back to system time.
 */
#include <gtest/gtest.h>

#include "engine/time/LocalClock.h"

using engine::LocalClock;

TEST(LocalClock, IsoRoundTripAndRejectsImpossibleDates) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2026-12-23T10:30:05", true},  {"1970-01-01T00:00:00", true},
        {"2040-02-29T23:59:59", true},  {"2041-02-29T00:00:00", false},
        {"2026-13-01T00:00:00", false}, {"2026-12-23 10:30:05", false},
        {"2026-12-23T24:00:00", false}, {"garbage", false},
    };
    for (const Case& c : cases) {
        double s = 0;
        EXPECT_EQ(LocalClock::ParseIso(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(LocalClock::FormatIso(s), c.text);
        }
    }
}

TEST(LocalClock, SecondsPast2038DoNotOverflow) {
    double s = 0;
    ASSERT_TRUE(LocalClock::ParseIso("2040-01-01T00:00:00", s));
    EXPECT_GT(s, 2147483647.0);
    // 2040 is a leap year, so 366 days reach exactly the next New Year.
    EXPECT_EQ(LocalClock::FormatIso(s + 86400 * 366.0), "2041-01-01T00:00:00");
}

TEST(LocalClock, OleDatesCountDaysFrom1899) {
    double s = 0;
    ASSERT_TRUE(LocalClock::ParseIso("1899-12-30T00:00:00", s));
    EXPECT_DOUBLE_EQ(LocalClock::ToOleDate(s), 0.0);
    ASSERT_TRUE(LocalClock::ParseIso("2000-01-01T12:00:00", s));
    EXPECT_DOUBLE_EQ(LocalClock::ToOleDate(s), 36526.5);
    EXPECT_DOUBLE_EQ(LocalClock::FromOleDate(36526.5), s);
}

TEST(LocalClock, ManualClockMovesOnlyWhenAdvanced) {
    LocalClock clock;
    clock.SetManual(1000.0);
    clock.Advance(0.5);
    EXPECT_DOUBLE_EQ(clock.Now(), 1000.5);
    clock.UseSystem();
    clock.Advance(1e9);  // ignored by the system clock
    // The 5 second margin allows for time between the two reads; an applied Advance(1e9) would far
    // exceed it.
    EXPECT_LT(clock.Now(), LocalClock::SystemNow() + 5.0);
}
