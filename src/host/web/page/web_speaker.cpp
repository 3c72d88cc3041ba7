/*
 * Sends tones to the page as they are queued and corrects their ends after a silence.
 */
#include "host/web/page/web_speaker.h"

#include "host/web/page/page_calls.h"

namespace host::web {

void WebSpeaker::queued(const machine::ScheduledTone& tone) {
    // Both calls happen once per tone, which keeps the indexes of sent_ in step with the page's.
    sent_.add(tone, clock_.now());
    page::tone(tone.divisor, static_cast<double>(machine::kTimerHz) / tone.divisor,
               clock_.page_ms_of(tone.start), clock_.page_ms_of(tone.end),
               static_cast<double>(tone.start.count), static_cast<double>(tone.end.count));
}

void WebSpeaker::silenced(machine::TickUnits at) {
    for (const ToneCut& cut : sent_.silence(at))
        page::cut(cut.index, clock_.page_ms_of(cut.end), static_cast<double>(cut.end.count));
}

}   // namespace host::web
