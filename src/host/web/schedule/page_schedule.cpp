/*
 * Remembers sent tones that may still sound, so that a silence yields the new ends.
 */
#include "host/web/schedule/page_schedule.h"

namespace host::web {

void PageSchedule::add(const machine::ScheduledTone& tone, machine::TickUnits now) {
    while (!unfinished_.empty() && unfinished_.front().tone.end <= now) unfinished_.pop_front();
    // added_ is not reset by silence(): after three tones and a silence, the next tone still gets
    // index 3.
    unfinished_.push_back({added_++, tone});
}

std::vector<ToneCut> PageSchedule::silence(machine::TickUnits at) {
    std::vector<ToneCut> cuts;
    for (const PageTone& sent : unfinished_) {
        const machine::ScheduledTone cut = machine::silenced_at(sent.tone, at);
        if (cut.end != sent.tone.end) cuts.push_back({sent.index, cut.end});
    }
    unfinished_.clear();
    return cuts;
}

}   // namespace host::web
