#pragma once
// The emulated PC as the program sees it: its state (video memory, keyboard buffer, tone queue) and
// the blocking operations, which present the screen before they wait.

#include <cstdint>

#include "machine/host.h"

namespace machine {

class Machine {
public:
    explicit Machine(Host host) : host_(host) {}

    VideoMemory video;
    Keyboard keyboard;

    TickUnits now() const { return host_.clock.now(); }
    // Waits until the clock reaches `deadline`, or the end is requested; keys typed meanwhile stay
    // queued.
    void wait_until(TickUnits deadline);
    // A fixed pause: waits until the clock reaches `deadline` or the end is requested, or, while
    // keys end pauses, until the keyboard holds a key.
    void pause_until(TickUnits deadline);
    bool key_ends_pause() const { return keyboard.keys_end_pauses() && keyboard.has_key(); }
    // Waits until the keyboard holds a key or a break request.
    void wait_for_key();

    void wait_for_tone_room();
    void queue_tone(int divisor, std::int64_t length_units);
    void wait_for_tones();
    // Waits until the tones queued so far have sounded, but not past `deadline`.
    void wait_for_tones_until(TickUnits deadline);
    void silence();

    PrinterStatus print(std::uint8_t byte) { return host_.printer.send(byte); }
    PrinterStatus end_print_job() { return host_.printer.end_job(); }

private:
    Host host_;
    ToneQueue tones_;
};

}   // namespace machine
