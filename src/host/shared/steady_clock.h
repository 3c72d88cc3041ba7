#pragma once
// The emulated PC clock on the real one: its 1/32 ticks counted from the program's start on
// std::chrono::steady_clock (see host/view/real_time.h for the conversion), and how long a wait for
// one of its moments may sleep.

#include <chrono>

#include "host/view/real_time.h"
#include "machine/host.h"

namespace host::shared {

class SteadyClock final : public machine::Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}

    // Thread-safe: the speaker's thread reads it too.
    machine::TickUnits now() const override;
    // The real moment at which the clock shows `point`.
    std::chrono::steady_clock::time_point real_time_of(machine::TickUnits point) const {
        return start_ + view::time_until(point);
    }

private:
    const std::chrono::steady_clock::time_point start_;
};

// The milliseconds a wait may sleep until `when`: rounded up, since waking a little late is harmless
// and waking early only costs another round; 0 once it has passed, and at most a minute. A wait
// reads the clock again when it wakes, and waits again until the clock shows its deadline.
int wait_ms_until(std::chrono::steady_clock::time_point when);

}   // namespace host::shared
