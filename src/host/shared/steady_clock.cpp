/*
 * Measures emulated time as the real time elapsed since start_, and turns a real deadline into a
 * bounded sleep.
 */
#include "host/shared/steady_clock.h"

#include <algorithm>

namespace host::shared {

machine::TickUnits SteadyClock::now() const {
    return view::units_after(std::chrono::steady_clock::now() - start_);
}

int wait_ms_until(std::chrono::steady_clock::time_point when) {
    const auto left = when - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    // A remainder of 0.2 ms becomes 1.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, 60'000));
}

}   // namespace host::shared
