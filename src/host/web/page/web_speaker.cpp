#include "host/web/page/web_speaker.h"

#include <emscripten/emscripten.h>

namespace host::web {

namespace {

// clang-format off
// Times in milliseconds on the page's clock; the same points in 1/32 ticks, as the schedule has them.
EM_JS(void, page_tone, (int divisor, double freq_hz, double start_ms, double end_ms, double start_units,
                        double end_units), {
    Module.page.speaker.queued({divisor, freqHz: freq_hz, startMs: start_ms, endMs: end_ms,
                                start: start_units, end: end_units});
});

EM_JS(void, page_cut, (int index, double end_ms, double end_units), {
    Module.page.speaker.cut({index, endMs: end_ms, end: end_units});
});
// clang-format on

}   // namespace

void WebSpeaker::queued(const machine::ScheduledTone& tone) {
    sent_.add(tone, clock_.now());
    page_tone(tone.divisor, static_cast<double>(machine::kTimerHz) / tone.divisor,
              clock_.page_ms_of(tone.start), clock_.page_ms_of(tone.end),
              static_cast<double>(tone.start.count), static_cast<double>(tone.end.count));
}

void WebSpeaker::silenced(machine::TickUnits at) {
    for (const ToneCut& cut : sent_.silence(at))
        page_cut(cut.index, clock_.page_ms_of(cut.end), static_cast<double>(cut.end.count));
}

}   // namespace host::web
