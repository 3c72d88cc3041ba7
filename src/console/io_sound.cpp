/*
 * Checks a tone's length and pitch, converts them to timer units and a divisor, and queues the
 * tone once there is room.
 */
#include <algorithm>

#include "console/end_program.h"
#include "console/io.h"

namespace console {

namespace {

constexpr int kMaxLengthTicks = 67108864;
constexpr int kBeepDivisor = 1492;      // about 799.7 Hz
constexpr int kBeepLengthUnits = 144;   // 4.5 ticks

}   // namespace

void Io::tone(Real frequency_hz, Real length_ticks, const Where& where) {
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(length_ticks >= 0 && length_ticks <= kMaxLengthTicks)) fail(kIllegalFunctionCall, where);
    // Tested before the frequency, so a zero length silences whatever the frequency is.
    if (length_ticks == 0) {
        silence();
        return;
    }
    const int frequency = whole(frequency_hz, where);
    if (frequency < 37 || frequency > 32767) fail(kIllegalFunctionCall, where);
    // A very short tone that rounds to 0 units still gets 1.
    const std::int64_t units =
        std::max<std::int64_t>(1, integer_value(nearbyint(length_ticks * machine::kUnitsPerTick)));
    machine_.wait_for_tone_room();
    // An end requested by now stops the program before another tone is queued.
    honour_end_request(machine_);
    machine_.queue_tone(static_cast<int>(machine::kTimerHz / frequency), units);
}

void Io::beep() {
    machine_.wait_for_tone_room();
    honour_end_request(machine_);
    machine_.queue_tone(kBeepDivisor, kBeepLengthUnits);
}

void Io::silence() {
    machine_.silence();
}

}   // namespace console
