#include "host/web/schedule/web_time.h"

#include <cmath>

#include "host/view/real_time.h"

namespace host::web {

namespace {

constexpr double kNanosecondsPerMs = 1e6;
constexpr std::int64_t kWholeNanosecondsPerMs = 1'000'000;

// Whole nanoseconds, rounded down: exact for whole milliseconds (a test's clock, or a browser's
// coarse one), and never ahead of the page's clock.
std::chrono::nanoseconds nanoseconds_of(double ms) {
    return std::chrono::nanoseconds{static_cast<std::int64_t>(std::floor(ms * kNanosecondsPerMs))};
}

}   // namespace

machine::TickUnits units_after_ms(double elapsed_ms) {
    if (!(elapsed_ms > 0)) return {0};
    return view::units_after(nanoseconds_of(elapsed_ms));
}

double ms_of(machine::TickUnits point) {
    return static_cast<double>(view::time_until(point).count()) / kNanosecondsPerMs;
}

int timer_ms_until(machine::TickUnits point, double elapsed_ms) {
    if (units_after_ms(elapsed_ms) >= point) return 0;
    const std::int64_t left_ns = (view::time_until(point) - nanoseconds_of(elapsed_ms)).count();
    const std::int64_t left_ms = (left_ns + kWholeNanosecondsPerMs - 1) / kWholeNanosecondsPerMs;
    return left_ms < 1 ? 1 : static_cast<int>(left_ms);
}

}   // namespace host::web
