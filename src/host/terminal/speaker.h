#pragma once
// The speaker the terminal program uses: the default sound device when there is one, otherwise a
// silent speaker; the tones' timing is the program's clock's either way.

#include <memory>

#include "host/terminal/steady_clock.h"
#include "machine/host.h"

namespace host {

// A missing sound device is no error and prints nothing: the program runs silently.
std::unique_ptr<machine::Speaker> open_speaker(const SteadyClock& clock);

class SilentSpeaker final : public machine::Speaker {
public:
    void queued(const machine::ScheduledTone&) override {}
    void silenced(machine::TickUnits) override {}
};

}   // namespace host
