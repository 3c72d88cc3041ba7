#pragma once
// The emulated clock on the page's own: performance.now() counts milliseconds, as a double, and
// browser timers count whole milliseconds. The rule of host/view/real_time.h in those units, pure
// so that its rounding is tested without a browser: a point on the emulated clock is reached only
// when all of it has passed, and a timer set for a point never fires before it.

#include "machine/time.h"

namespace host::web {

// The point the emulated clock shows `elapsed_ms` after its start (rounded down).
machine::TickUnits units_after_ms(double elapsed_ms);

// The moment of `point`, in milliseconds after the start of the emulated clock.
double ms_of(machine::TickUnits point);

// The whole milliseconds a timer started at `elapsed_ms` waits so that it fires at `point` or just
// after: 0 when the point has been reached, at least 1 otherwise.
int timer_ms_until(machine::TickUnits point, double elapsed_ms);

}   // namespace host::web
