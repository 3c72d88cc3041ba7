#pragma once
// The tones the page has been sent that may still sound, by their place in the page's schedule, so
// that a silence can tell the page the new end of each tone it cuts short. Pure, so that it is
// tested without a browser; the rule of the cut is machine::silenced_at.

#include <deque>
#include <vector>

#include "machine/tone_queue.h"

namespace host::web {

// A tone cut short by a silence: its place in the page's schedule, counted from 0, and its new end.
struct ToneCut {
    int index = 0;
    machine::TickUnits end;
    constexpr bool operator==(const ToneCut&) const = default;
};

class PageSchedule {
public:
    // `tone` is the next tone of the page's schedule; tones that ended by `now` are forgotten.
    void add(const machine::ScheduledTone& tone, machine::TickUnits now);
    // The tones that a silence at `at` changes, in the order they were added. Nothing sounds after
    // it, so every tone is forgotten.
    std::vector<ToneCut> silence(machine::TickUnits at);

private:
    struct PageTone {
        int index = 0;
        machine::ScheduledTone tone;
    };

    std::deque<PageTone> unfinished_;
    int added_ = 0;
};

}   // namespace host::web
