// The speaker's schedule: what a silence leaves of each tone, the rule every back end applies.

#include "machine/tone_queue.h"

#include <gtest/gtest.h>

namespace {

using machine::ScheduledTone;
using machine::silenced_at;
using machine::TickUnits;

TEST(ToneSchedule, ASilenceCutsTheSoundingToneAndTheWaitingOnesToNothing) {
    struct Case {
        const char* name;
        ScheduledTone tone;
        std::int64_t at;
        std::int64_t end;   // the tone's end after the silence
    };
    const Case cases[] = {
        {"sounding", {1193, TickUnits{10}, TickUnits{50}}, 30, 30},
        {"waiting", {1193, TickUnits{50}, TickUnits{90}}, 30, 50},
        {"ended", {1193, TickUnits{0}, TickUnits{10}}, 30, 10},
        {"ending then", {1193, TickUnits{10}, TickUnits{30}}, 30, 30},
        {"starting then", {1193, TickUnits{30}, TickUnits{60}}, 30, 30},
        {"already empty", {1193, TickUnits{40}, TickUnits{40}}, 30, 40},
    };
    for (const Case& c : cases) {
        const ScheduledTone cut = silenced_at(c.tone, TickUnits{c.at});
        EXPECT_EQ(cut, (ScheduledTone{c.tone.divisor, c.tone.start, TickUnits{c.end}})) << c.name;
    }
}

}   // namespace
