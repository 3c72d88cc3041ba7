#pragma once
// The emulated PC clock on the real one: its 1/32 ticks (each kTimerCyclesPerUnit / kTimerHz s)
// counted from the program's start on std::chrono::steady_clock.

#include <chrono>

#include "machine/host.h"

namespace host::terminal {

// Conversions between real time since the start and the emulated clock. `units_after` rounds down
// (a tick has passed only when all of it has); `time_until` rounds up, so that waiting that long
// always reaches the point.
machine::TickUnits units_after(std::chrono::nanoseconds elapsed);
std::chrono::nanoseconds time_until(machine::TickUnits point);

class SteadyClock final : public machine::Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}

    // Thread-safe: the speaker's thread reads it too.
    machine::TickUnits now() const override;
    // The real moment at which the clock shows `point`.
    std::chrono::steady_clock::time_point real_time_of(machine::TickUnits point) const {
        return start_ + time_until(point);
    }

private:
    const std::chrono::steady_clock::time_point start_;
};

}   // namespace host::terminal
