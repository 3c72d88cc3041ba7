#include "machine/machine.h"

#include <algorithm>

namespace machine {

void Machine::wait_until(TickUnits deadline) {
    if (deadline <= now() || keyboard.end_requested()) return;
    host_.display.present(video);
    while (now() < deadline && !keyboard.end_requested()) host_.keys.wait(keyboard, deadline, false);
}

void Machine::pause_until(TickUnits deadline) {
    if (deadline <= now() || keyboard.end_requested() || key_ends_pause()) return;
    host_.display.present(video);
    // The choice is read again at each wake-up, so that a host may change it during the pause. A
    // pending break is not a key: the pause then runs on to its end, as a fixed one does.
    while (now() < deadline && !keyboard.end_requested() && !key_ends_pause())
        host_.keys.wait(keyboard, deadline, keyboard.keys_end_pauses() && !keyboard.break_requested());
}

void Machine::wait_for_key() {
    host_.display.present(video);
    while (!keyboard.has_key() && !keyboard.break_requested()) host_.keys.wait(keyboard, std::nullopt, true);
}

void Machine::wait_for_tone_room() {
    wait_until(tones_.room_at(now()));
}

void Machine::queue_tone(int divisor, std::int64_t length_units) {
    host_.speaker.queued(tones_.add(divisor, length_units, now()));
}

void Machine::wait_for_tones() {
    wait_until(tones_.drained_at(now()));
}

void Machine::wait_for_tones_until(TickUnits deadline) {
    wait_until(std::min(tones_.drained_at(now()), deadline));
}

void Machine::silence() {
    tones_.silence();
    host_.speaker.silenced(now());
}

}   // namespace machine
