#include <cstdint>

#include "console/end_program.h"
#include "console/io.h"

namespace console {

namespace {
// The delay counts a second as 1 193 180 timer cycles, not the timer's 1 193 182, as the original
// does: 18.206 481 933 593 75 ticks, exactly.
constexpr double kDelayTicksPerSecond = 1193180.0 / machine::kTimerCyclesPerTick;
constexpr int kMaxDelaySeconds = 86400;
}   // namespace

void Io::delay_seconds(Real seconds, const Where& where) {
    if (!(seconds >= 0 && seconds <= kMaxDelaySeconds)) fail(kIllegalFunctionCall, where);
    const auto ticks = integer_value(nearbyint(seconds * kDelayTicksPerSecond));
    // The first tick may come at once: the wait runs to the n-th tick boundary from now.
    const std::int64_t current = machine::whole_ticks(machine_.now());
    const machine::TickUnits deadline = machine::at_tick(current + ticks);
    // A pause a key cut short (the key stays for the next question) still lets the tones queued
    // before it sound to their end, as the whole pause would have: what comes next (the menu
    // silences the speaker) must not cut them.
    machine_.pause_until(deadline);
    machine_.wait_for_tones_until(deadline);
    honour_end_request(machine_);
}

}   // namespace console
