#include "host/web/web_time.h"

#include <cmath>

namespace host::web {

namespace {
// Milliseconds a unit lasts, times kTimerHz: the exact ratio stays in whole numbers.
constexpr double kMsTimesHzPerUnit = 1000.0 * machine::kTimerCyclesPerUnit;
constexpr double kTimerHz = machine::kTimerHz;
}   // namespace

machine::TickUnits units_after_ms(double elapsed_ms) {
    if (!(elapsed_ms > 0)) return {0};
    // For whole milliseconds (a test's clock, or a browser's coarse one) the product is exact, and
    // the one rounding of the quotient is far too small to cross a whole unit within a day's run.
    return {static_cast<std::int64_t>(std::floor(elapsed_ms * kTimerHz / kMsTimesHzPerUnit))};
}

double ms_of(machine::TickUnits point) {
    return static_cast<double>(point.count) * kMsTimesHzPerUnit / kTimerHz;
}

int timer_ms_until(machine::TickUnits point, double elapsed_ms) {
    if (units_after_ms(elapsed_ms) >= point) return 0;
    const double left = std::ceil(ms_of(point) - elapsed_ms);
    // Rounding can leave the timer a hair short of the point; it is then set once more.
    return left < 1 ? 1 : static_cast<int>(left);
}

}   // namespace host::web
