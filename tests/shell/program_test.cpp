// The program from start to end: with its intro, or started at the menu (--no-intro).

#include "shell/program.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

using testing_support::Session;

// Both sessions type the same keys, the exit option and then "n", so a difference between the two
// runs comes from the intro.
TEST(Program, WithoutTheIntroTheMenuComesFirstAndTheRestIsTheSame) {
    Session with_intro;
    with_intro.quit().run();
    Session without;
    without.quit().run(false);

    const auto& frames = without.host().frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_NE(testing_support::screen_text(frames.front().video).find("OPZIONE SCELTA?"), std::string::npos)
        << testing_support::screen_text(frames.front().video);
    EXPECT_EQ(frames.front().at, machine::TickUnits{0}) << "the menu at once";
    ASSERT_FALSE(without.host().tones().empty());
    // Integer division gives the expected divisor: 1193182 / 2500 = 477, with the fraction
    // dropped.
    EXPECT_EQ(without.host().tones().front().divisor, 1193182 / 2500) << "the menu's tone is the first";
    // The sizes are unsigned: if the run with the intro had fewer tones, the difference would wrap
    // to a huge number and still fail here.
    EXPECT_EQ(with_intro.host().tones().size() - without.host().tones().size(), 122u) << "the intro's tones";

    EXPECT_TRUE(without.ever_showed("SALVE DALLA orvanto"));
    EXPECT_EQ(testing_support::screen_text(frames.back().video),
              testing_support::screen_text(with_intro.host().frames().back().video));
    EXPECT_TRUE(without.end().report_row.empty());
}

}   // namespace
