#pragma once
// The speaker as a square wave through Web Audio: each tone of the schedule goes to the page with
// its start and end on the page's clock, where it is played on the audio clock with its exact
// length, back to back with the one before. A silence cuts the tones short here, and the page is
// told each tone's new end. Browsers let a page sound only after a key or a click: until then the
// page keeps the schedule and stays silent.

#include "host/web/page/web_clock.h"
#include "host/web/schedule/page_schedule.h"
#include "machine/host.h"

namespace host::web {

class WebSpeaker final : public machine::Speaker {
public:
    explicit WebSpeaker(const WebClock& clock) : clock_(clock) {}

    void queued(const machine::ScheduledTone& tone) override;
    void silenced(machine::TickUnits at) override;

private:
    const WebClock& clock_;
    PageSchedule sent_;
};

}   // namespace host::web
