/*
 * Reads the clock as real time elapsed since start_, converted to ticks.
 */
#include "host/terminal/steady_clock.h"

namespace host::terminal {

machine::TickUnits SteadyClock::now() const {
    return view::units_after(std::chrono::steady_clock::now() - start_);
}

}   // namespace host::terminal
