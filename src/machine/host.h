#pragma once
// The doors between the emulated PC and a back end: a clock, a key source, a speaker, a printer and
// a display. The terminal host and the virtual host implement exactly these; nothing above the
// machine knows which one it runs on.

#include <cstdint>
#include <optional>

#include "machine/keyboard.h"
#include "machine/printer_port.h"
#include "machine/time.h"
#include "machine/tone_queue.h"
#include "machine/video_memory.h"

namespace machine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual TickUnits now() const = 0;
};

// Blocks the program thread. Keys and the break request that arrive meanwhile go to `keyboard`.
class KeySource {
public:
    virtual ~KeySource() = default;
    // Returns when the clock reaches `deadline` (never, when there is none), when the end is
    // requested or, with `until_key`, as soon as the keyboard holds a key or a break request.
    virtual void wait(Keyboard& keyboard, std::optional<TickUnits> deadline, bool until_key) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void queued(const ScheduledTone& tone) = 0;
    // Every tone queued so far stops at `at`, the one sounding included.
    virtual void silenced(TickUnits at) = 0;
};

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    virtual PrinterStatus send(std::uint8_t byte) = 0;
    // A calculation has returned (or the program ends): what it printed is complete. The status
    // says whether the job could be completed.
    virtual PrinterStatus end_job() = 0;
};

class Display {
public:
    virtual ~Display() = default;
    // Called when the program is about to block; the display shows `video` until the next call.
    virtual void present(const VideoMemory& video) = 0;
};

struct Host {
    Clock& clock;
    KeySource& keys;
    Speaker& speaker;
    PrinterSink& printer;
    Display& display;
};

}   // namespace machine
