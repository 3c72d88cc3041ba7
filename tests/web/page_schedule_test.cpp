// The tones sent to the page, and what the page is told when a silence cuts them short.

#include "host/web/schedule/page_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::web::PageSchedule;
using host::web::ToneCut;
using machine::ScheduledTone;
using machine::TickUnits;

ScheduledTone tone(std::int64_t start, std::int64_t end) {
    return {1193, TickUnits{start}, TickUnits{end}};
}

TEST(PageSchedule, ASilenceTellsTheNewEndOfEachToneItCuts) {
    PageSchedule sent;
    sent.add(tone(0, 10), TickUnits{0});
    sent.add(tone(10, 30), TickUnits{0});
    sent.add(tone(30, 40), TickUnits{0});
    sent.add(tone(40, 40), TickUnits{0});   // already empty: nothing to tell
    // The first has ended and stays; the sounding one stops at 15; the waiting one ends at its start.
    EXPECT_EQ(sent.silence(TickUnits{15}), (std::vector<ToneCut>{{1, TickUnits{15}}, {2, TickUnits{30}}}));
    EXPECT_EQ(sent.silence(TickUnits{16}), std::vector<ToneCut>{}) << "nothing sounds after a silence";
}

TEST(PageSchedule, TonesKeepTheirPlaceInThePagesScheduleWhenEndedOnesAreForgotten) {
    PageSchedule sent;
    sent.add(tone(0, 10), TickUnits{0});
    sent.add(tone(10, 20), TickUnits{0});
    sent.add(tone(50, 60), TickUnits{45});   // the first two have ended
    EXPECT_EQ(sent.silence(TickUnits{55}), (std::vector<ToneCut>{{2, TickUnits{55}}}));
    sent.add(tone(70, 80), TickUnits{70});
    EXPECT_EQ(sent.silence(TickUnits{70}), (std::vector<ToneCut>{{3, TickUnits{70}}}));
}

}   // namespace
