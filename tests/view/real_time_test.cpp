// Real time and the emulated clock: 1/32 ticks of 65536 / 1193182 s.

#include "host/view/real_time.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using host::view::periods_until;
using host::view::time_until;
using host::view::units_after;
using host::view::units_after_periods;
using machine::TickUnits;

TEST(RealTime, CountsTicksOf65536TimerCycles) {
    struct Case {
        std::chrono::nanoseconds elapsed;
        std::int64_t units;
    };
    const Case cases[] = {
        {0ns, 0},
        {-5ns, 0},
        {1'716'418ns, 0},   // just short of one unit (1.716 418 8 ms)
        {1'716'419ns, 1},
        {54'925'401ns, 31},   // a tick is 54.925 402 ms
        {54'925'402ns, 32},
        {1s, 582},                        // 18.2065 ticks
        {23'343'294'491ns, 13'600 - 1},   // 425 ticks, the length of the intro, less a microsecond
        {23'343'295'491ns, 13'600},
        {std::chrono::hours(24 * 365), 18'373'138'453},   // a year of running does not overflow
    };
    for (const Case& c : cases) EXPECT_EQ(units_after(c.elapsed).count, c.units) << c.elapsed.count();
}

TEST(RealTime, WaitingUntilAPointAlwaysReachesIt) {
    for (const std::int64_t units :
         {std::int64_t{1}, std::int64_t{32}, std::int64_t{13'600}, std::int64_t{1'193'181},
          std::int64_t{1'193'182}, std::int64_t{987'654'321}, std::int64_t{18'373'138'453}}) {
        const auto wait = time_until(TickUnits{units});
        EXPECT_EQ(units_after(wait).count, units) << units;
        EXPECT_EQ(units_after(wait - 1ns).count, units - 1)
            << "rounded up by less than a nanosecond: " << units;
    }
    EXPECT_EQ(time_until(TickUnits{1'193'182}), std::chrono::seconds(2048));
    EXPECT_EQ(time_until(TickUnits{0}), 0ns);
}

// The same rule counted in other periods: a page's milliseconds, a sound device's samples.
TEST(RealTime, OtherPeriodsRoundTheSameWay) {
    struct Case {
        std::int64_t per_second;
        std::int64_t units;
        std::int64_t periods;   // the first period at or after the point
    };
    const Case cases[] = {
        {1000, 1, 2},     // 1.716 ms
        {1000, 32, 55},   // a tick, 54.925 ms
        {1000, 1'193'182, 2'048'000},
        {48'000, 1, 83},               // 82.39 samples
        {48'000, 13'600, 1'120'479},   // the intro's 425 ticks: 1 120 478.18 samples
        {44'100, 1'193'182, 2048 * 44'100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(periods_until(TickUnits{c.units}, c.per_second), c.periods)
            << c.units << " / " << c.per_second;
        EXPECT_EQ(units_after_periods(c.periods, c.per_second).count, c.units)
            << c.periods << " / " << c.per_second;
        EXPECT_EQ(units_after_periods(c.periods - 1, c.per_second).count, c.units - 1)
            << c.periods << " / " << c.per_second;
    }
}

}   // namespace
