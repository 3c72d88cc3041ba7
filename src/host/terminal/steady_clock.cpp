#include "host/terminal/steady_clock.h"

namespace host::terminal {

using machine::kTimerCyclesPerUnit;
using machine::kTimerHz;

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}   // namespace

machine::TickUnits units_after(std::chrono::nanoseconds elapsed) {
    if (elapsed.count() <= 0) return {0};
    // Split at whole seconds so that no product overflows for any plausible run time.
    const std::int64_t seconds = elapsed.count() / kNanosecondsPerSecond;
    const std::int64_t rest_ns = elapsed.count() % kNanosecondsPerSecond;
    const std::int64_t scaled = seconds * kTimerHz;   // units x kTimerCyclesPerUnit
    const std::int64_t whole = scaled / kTimerCyclesPerUnit;
    const std::int64_t carry = scaled % kTimerCyclesPerUnit;
    const std::int64_t fraction =
        (carry * kNanosecondsPerSecond + rest_ns * kTimerHz) / (kTimerCyclesPerUnit * kNanosecondsPerSecond);
    return {whole + fraction};
}

std::chrono::nanoseconds time_until(machine::TickUnits point) {
    if (point.count <= 0) return std::chrono::nanoseconds{0};
    const std::int64_t seconds = point.count / kTimerHz * kTimerCyclesPerUnit;
    const std::int64_t rest = point.count % kTimerHz;
    const std::int64_t rest_ns =
        (rest * kTimerCyclesPerUnit * kNanosecondsPerSecond + kTimerHz - 1) / kTimerHz;
    return std::chrono::seconds{seconds} + std::chrono::nanoseconds{rest_ns};
}

machine::TickUnits SteadyClock::now() const {
    return units_after(std::chrono::steady_clock::now() - start_);
}

}   // namespace host::terminal
