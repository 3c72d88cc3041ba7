#include <cstdint>

#include "console/io.h"

namespace console {

namespace {
constexpr double kTicksPerSecond = 18.20648193359375;   // 1 193 180 / 65 536, as the original counts
constexpr int kMaxDelaySeconds = 86400;
}   // namespace

void Io::delay_seconds(Real seconds, const Where& where) {
    if (!(seconds >= 0 && seconds <= kMaxDelaySeconds)) fail(kIllegalFunctionCall, where);
    const auto ticks = integer_value(nearbyint(seconds * kTicksPerSecond));
    // The first tick may come at once: the wait runs to the n-th tick boundary from now.
    const std::int64_t current = machine::whole_ticks(machine_.now());
    machine_.wait_until(machine::at_tick(current + ticks));
}

}   // namespace console
