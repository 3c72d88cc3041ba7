#pragma once
// The emulated PC clock against real time counted from the program's start: its 1/32 ticks each
// last kTimerCyclesPerUnit / kTimerHz s. Every back end converts with these, whether it counts real
// time in nanoseconds (a steady clock), milliseconds (a page's clock) or sound samples. A point on
// the emulated clock is reached only when all of it has passed: real time becomes units rounded
// down, and units become real time rounded up, so that waiting that long always reaches the point.

#include <chrono>
#include <cstdint>

#include "machine/time.h"

namespace host::view {

// The point the emulated clock shows `periods` periods of 1 / `per_second` s after its start
// (rounded down). `per_second`: at most 10^9.
machine::TickUnits units_after_periods(std::int64_t periods, std::int64_t per_second);
// The whole periods of 1 / `per_second` s from the start until `point` (rounded up).
std::int64_t periods_until(machine::TickUnits point, std::int64_t per_second);

inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

inline machine::TickUnits units_after(std::chrono::nanoseconds elapsed) {
    return units_after_periods(elapsed.count(), kNanosecondsPerSecond);
}
inline std::chrono::nanoseconds time_until(machine::TickUnits point) {
    return std::chrono::nanoseconds{periods_until(point, kNanosecondsPerSecond)};
}

}   // namespace host::view
