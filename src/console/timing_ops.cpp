#include <cmath>

#include "console/io.h"

namespace console {

namespace {
constexpr Real kTicksPerSecond = 18.20648193359375L;   // 1 193 180 / 65 536, as the original counts
constexpr Real kMaxDelaySeconds = 86400;
}   // namespace

void Io::delay_seconds(Real seconds, const Where& where) {
    if (!(seconds >= 0 && seconds <= kMaxDelaySeconds)) fail(kIllegalFunctionCall, where);
    const auto ticks = static_cast<std::int64_t>(std::nearbyint(seconds * kTicksPerSecond));
    // The first tick may come at once: the wait runs to the n-th tick boundary from now.
    const std::int64_t current = machine::whole_ticks(machine_.now());
    machine_.wait_until(machine::at_tick(current + ticks));
}

}   // namespace console
