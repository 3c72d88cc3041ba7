/*
 * Times one call at a time by the clock readings its caller passes in: begin() sets the start that
 * check() and left() measure from.
 */
#include "host/terminal/printing/server_wait.h"

#include <algorithm>

namespace host::terminal {

void ServerWait::begin(Time now, std::chrono::milliseconds deadline, bool stoppable) {
    began_ = now;
    deadline_ = deadline;
    stoppable_ = stoppable;
    waiting_ = true;
}

ServerWait::Verdict ServerWait::check(Time now, bool end_requested) {
    if (stoppable_ && end_requested) return Verdict::Stopped;
    if (now - began_ >= deadline_) return Verdict::NoAnswer;
    return Verdict::Wait;
}

std::chrono::milliseconds ServerWait::left(Time now) const {
    // Rounded up: 0.4 ms left gives 1, and zero comes only at the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(began_ + deadline_ - now);
    return std::max(left, std::chrono::milliseconds::zero());
}

}   // namespace host::terminal
