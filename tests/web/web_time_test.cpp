// The emulated clock on the page's milliseconds: when a point is reached, and how long a timer waits.

#include "host/web/schedule/web_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::web::ms_of;
using host::web::timer_ms_until;
using host::web::units_after_ms;
using machine::TickUnits;

TEST(WebTime, MillisecondsBecomeUnitsRoundedDown) {
    struct Case {
        double ms;
        std::int64_t units;
    };
    // A unit lasts 2048 / 1193182 s, about 1.7164 ms; a tick, 32 units, about 54.925 ms.
    const Case cases[] = {
        {-5, 0},     {0, 0},           {1.7163, 0},
        {1.7165, 1}, {54.92, 31},      {54.93, 32},
        {1000, 582}, {60'000, 34'956}, {86'400'000, 50'337'365},
    };
    for (const Case& c : cases) EXPECT_EQ(units_after_ms(c.ms).count, c.units) << c.ms << " ms";
    EXPECT_NEAR(ms_of(machine::at_tick(1)), 54.9254, 1e-4);
    EXPECT_NEAR(ms_of(machine::at_tick(18)), 988.66, 1e-2);
}

// A page's timers fire on whole milliseconds (a test's clock exactly so): from any whole
// millisecond, the timer reaches the point, at most a millisecond after it.
TEST(WebTime, ATimerFiresAtThePointOrWithinAMillisecondAfterIt) {
    for (std::int64_t units = 0; units < 40'000; units += 7) {
        const TickUnits point{units};
        for (const double start : {0.0, 1.0, 13.0, std::floor(ms_of(point)), std::floor(ms_of(point)) - 1}) {
            if (start < 0) continue;
            const int wait = timer_ms_until(point, start);
            const double fires = start + wait;
            ASSERT_GE(units_after_ms(fires), point) << units << " from " << start;
            if (wait == 0) {
                EXPECT_GE(units_after_ms(start), point);
            } else {
                EXPECT_LT(units_after_ms(fires - 1), point) << units << " from " << start;
            }
        }
    }
}

TEST(WebTime, APointInThePastNeedsNoTimerAndOneAheadAtLeastAMillisecond) {
    EXPECT_EQ(timer_ms_until(TickUnits{100}, 500), 0);
    EXPECT_EQ(timer_ms_until(TickUnits{100}, ms_of(TickUnits{100}) + 0.001), 0);
    EXPECT_EQ(timer_ms_until(TickUnits{100}, ms_of(TickUnits{100}) - 1e-9), 1);
    EXPECT_EQ(timer_ms_until(machine::at_tick(18 * 30), 0), 29'660);   // 540 ticks
}

}   // namespace
