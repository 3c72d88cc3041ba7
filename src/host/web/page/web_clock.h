#pragma once
// The emulated PC clock on the page's clock, performance.now(), counted from the program's start.

#include "machine/host.h"

namespace host::web {

class WebClock final : public machine::Clock {
public:
    WebClock();

    machine::TickUnits now() const override;
    // The moment of `point` on the page's clock, in milliseconds.
    double page_ms_of(machine::TickUnits point) const;
    // How long a timer set now waits for `point` (see web_time.h).
    int timer_ms_until(machine::TickUnits point) const;

private:
    const double start_ms_;
};

}   // namespace host::web
