#pragma once
// Emulated time. The PC clock ticks 1 193 182 / 65 536 times a second; the tone queue counts lengths
// in 1/32 of a tick, so that is the resolution of every time point here. Only a host converts these
// to real time.

#include <compare>
#include <cstdint>

namespace machine {

inline constexpr std::int64_t kUnitsPerTick = 32;
inline constexpr double kTimerHz = 1193182.0;   // the PC timer's input rate
inline constexpr double kTicksPerSecond = kTimerHz / 65536.0;

// A point on the emulated clock, in 1/32 ticks since the program started.
struct TickUnits {
    std::int64_t count = 0;
    constexpr auto operator<=>(const TickUnits&) const = default;
};

constexpr TickUnits at_tick(std::int64_t ticks) {
    return {ticks * kUnitsPerTick};
}
constexpr std::int64_t whole_ticks(TickUnits t) {
    return t.count / kUnitsPerTick;
}

}   // namespace machine
