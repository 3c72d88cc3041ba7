// The tone schedule from the start to the menu's prompt, as the golden file that the browser test
// compares the page's schedule with: one tone a line, its divisor, start and end in 1/32 ticks.

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/session.h"

namespace {

TEST(ToneSchedule, FromTheStartToTheMenu) {
    testing_support::Session s;
    s.run();   // no keys: the menu's prompt raises the break request, and the run ends there
    ASSERT_TRUE(s.host().keys_exhausted());
    std::string schedule;
    for (const machine::ScheduledTone& tone : s.host().tones())
        schedule += std::to_string(tone.divisor) + " " + std::to_string(tone.start.count) + " " +
                    std::to_string(tone.end.count) + "\n";
    EXPECT_GT(s.host().tones().size(), 100u) << "the intro's lines and boxes, the beeps, the menu's tone";
    testing_support::expect_golden("intro_tones.txt", schedule);
}

}   // namespace
