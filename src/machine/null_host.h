#pragma once
// A back end without devices, for a host that lacks one of them and for the doors' tests: a clock
// that moves only when a wait moves it to its deadline, at once; no keys, so that a wait for a key
// finds the input at its end and raises the break request, as a script that has run out does; a
// printer that takes every byte and keeps none; a speaker and a display that show nothing.

#include <cstdint>
#include <optional>

#include "machine/host.h"

namespace machine {

class NullHost final : public Clock, public KeySource, public Speaker, public PrinterSink, public Display {
public:
    Host host() { return {*this, *this, *this, *this, *this}; }

    TickUnits now() const override { return now_; }
    void wait(Keyboard& keyboard, std::optional<TickUnits> deadline, bool until_key) override;
    void queued(const ScheduledTone&) override {}
    void silenced(TickUnits) override {}
    PrinterStatus send(std::uint8_t) override { return {}; }
    PrinterStatus end_job() override { return {}; }
    void present(const VideoMemory&) override {}

private:
    TickUnits now_;
};

}   // namespace machine
