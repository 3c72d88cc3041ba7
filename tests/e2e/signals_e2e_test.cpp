// The ways out and back that only a real terminal has: Ctrl+C, termination and hang-up signals,
// Ctrl+Z and resuming. Every way out leaves the terminal as it was, with exit status 0.

#include <gtest/gtest.h>

#include <csignal>

#include "e2e/terminal_under_test.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

TEST(Signals, CtrlCAtTheMenuPromptEndsTheProgram) {
    TerminalUnderTest t;
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type("12");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? 12")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

// In real time, in the intro's fan of lines: a first Ctrl+C waits for the next print (the welcome
// line, some fifteen seconds on); a second one ends the program at once, which on a busy machine
// may take a few seconds, still far from that print.
TEST(Signals, ASecondCtrlCInTheIntroEndsTheProgramAtOnce) {
    e2e::Launch real_time;
    real_time.speed = 1;
    TerminalUnderTest t(real_time);
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << t.screen();
    t.press("C-c");
    EXPECT_FALSE(t.wait_for_exit(1s)) << "the first break waits for the next print";
    const auto sent = std::chrono::steady_clock::now();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
    t.expect_terminal_restored();
}

class Termination : public testing::TestWithParam<int> {};

// In real time, in the middle of the intro's fan of lines: the end sequence runs at once (within
// seconds on a busy machine) instead of after the remaining twenty seconds of drawing and pauses.
TEST_P(Termination, EndsAtOnceEvenInTheMiddleOfTheIntro) {
    e2e::Launch real_time;
    real_time.speed = 1;
    TerminalUnderTest t(real_time);
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << t.screen();
    const auto sent = std::chrono::steady_clock::now();
    t.signal_program(GetParam());
    EXPECT_EQ(t.wait_for_exit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
    t.expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? std::string("Sigterm") : std::string("Sighup");
                         });

TEST(Signals, CtrlZGivesTheTerminalBackAndResumingRedrawsTheScreen) {
    TerminalUnderTest t;
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type("12");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? 12")) << t.screen();
    t.press("C-z");
    ASSERT_TRUE(t.wait_until_stopped()) << t.screen();
    EXPECT_EQ(t.modes_while_stopped(), t.modes_before());
    EXPECT_EQ(t.pane_format("#{alternate_on}#{cursor_flag}"), "01") << "the shell's own screen and cursor";
    EXPECT_EQ(t.screen().find("OPZIONE"), std::string::npos) << t.screen();

    t.resume();
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? 12")) << "the screen drawn again as it was\n" << t.screen();
    EXPECT_NE(t.screen().find("FINE LAVORO"), std::string::npos) << t.screen();
    // The line being typed is still there: 123 is no choice, so the menu comes back.
    t.type("3");
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?\n")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

}   // namespace
