/*
 * Answers a wait without blocking, by a break request or a clock jump.
 */
#include "machine/null_host.h"

#include <algorithm>

namespace machine {

void NullHost::wait(Keyboard& keyboard, std::optional<TickUnits> deadline, bool until_key) {
    if (keyboard.end_requested()) return;
    if (until_key && !keyboard.has_key()) {
        keyboard.request_break();
        return;
    }
    // A past deadline never turns the clock back: at 64, 32 leaves 64.
    if (deadline) now_ = std::max(now_, *deadline);
}

}   // namespace machine
