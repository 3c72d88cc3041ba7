#pragma once
// Emulated time. The PC clock ticks once every 65 536 cycles of the timer, whose input rate is
// 1 193 182 Hz; the tone queue counts lengths in 1/32 of a tick, so that is the resolution of every
// time point here. Only a host converts these to real time.

#include <compare>
#include <cstdint>

namespace machine {

inline constexpr std::int64_t kTimerHz = 1193182;   // the PC timer's input rate
inline constexpr std::int64_t kTimerCyclesPerTick = 65536;
inline constexpr std::int64_t kUnitsPerTick = 32;
inline constexpr std::int64_t kTimerCyclesPerUnit = kTimerCyclesPerTick / kUnitsPerTick;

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
