#include "host/view/real_time.h"

namespace host::view {

using machine::kTimerCyclesPerUnit;
using machine::kTimerHz;

machine::TickUnits units_after_periods(std::int64_t periods, std::int64_t per_second) {
    if (periods <= 0) return {0};
    // Split at whole seconds so that no product overflows for any plausible run time.
    const std::int64_t seconds = periods / per_second;
    const std::int64_t rest = periods % per_second;
    const std::int64_t scaled = seconds * kTimerHz;   // units x kTimerCyclesPerUnit
    const std::int64_t whole = scaled / kTimerCyclesPerUnit;
    const std::int64_t carry = scaled % kTimerCyclesPerUnit;
    const std::int64_t fraction = (carry * per_second + rest * kTimerHz) / (kTimerCyclesPerUnit * per_second);
    return {whole + fraction};
}

std::int64_t periods_until(machine::TickUnits point, std::int64_t per_second) {
    if (point.count <= 0) return 0;
    // point x kTimerCyclesPerUnit / kTimerHz seconds, split so that the products stay small.
    const std::int64_t whole = point.count / kTimerHz;
    const std::int64_t rest = point.count % kTimerHz;
    return whole * kTimerCyclesPerUnit * per_second +
           (rest * kTimerCyclesPerUnit * per_second + kTimerHz - 1) / kTimerHz;
}

}   // namespace host::view
