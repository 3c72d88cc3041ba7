/*
 * Measures emulated time from the moment of construction, converting between tick units and the
 * browser's milliseconds.
 */
#include "host/web/page/web_clock.h"

#include <emscripten/emscripten.h>

#include "host/web/schedule/web_time.h"

namespace host::web {

WebClock::WebClock() : start_ms_(emscripten_get_now()) {}

machine::TickUnits WebClock::now() const {
    return units_after_ms(emscripten_get_now() - start_ms_);
}

// Adds the start, because ms_of() counts from zero at construction.
double WebClock::page_ms_of(machine::TickUnits point) const {
    return start_ms_ + ms_of(point);
}

int WebClock::timer_ms_until(machine::TickUnits point) const {
    return web::timer_ms_until(point, emscripten_get_now() - start_ms_);
}

}   // namespace host::web
