// The host's notice line in a real terminal: a first Ctrl+C during a description's pause is
// answered at once on row 25, the rest of the screen and the pause left as they were; the
// notice's two pieces take turns; a second Ctrl+C ends the program.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/terminal_under_test.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

std::string row_25(TerminalUnderTest& t) {
    const std::vector<std::string> rows = t.rows();
    return rows.size() >= 25 ? rows[24] : "";
}

std::vector<std::string> rows_1_to_24(TerminalUnderTest& t) {
    std::vector<std::string> rows = t.rows();
    rows.resize(24);
    return rows;
}

TEST(NoticeLine, AFirstCtrlCInADescriptionsPauseIsAnsweredAtOnceOnRow25) {
    e2e::Launch launch;
    launch.arguments = {"--no-intro"};
    launch.speed = 1;   // the description's 20 seconds in real time
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type("4");
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("I DATI IN USCITA SONO:")) << t.screen();
    const std::vector<std::string> before = rows_1_to_24(t);
    EXPECT_EQ(row_25(t), "");

    const auto sent = std::chrono::steady_clock::now();   // before the key is sent, which takes tmux a while
    t.press("C-c");
    ASSERT_TRUE(t.wait_until([](const std::string& screen) {
        return screen.find("Interruzione:") != std::string::npos;
    })) << t.screen();
    const double latency = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    RecordProperty("notice_latency_s", std::to_string(latency));
    std::printf("the notice %.3f s after the Ctrl+C\n", latency);
    EXPECT_LT(latency, 5.0) << "at once, not at the end of the pause";
    EXPECT_EQ(row_25(t), "Interruzione: il programma si ferma alla fine della pausa");
    EXPECT_EQ(rows_1_to_24(t), before) << "nothing else changes";

    // The rest of the text in its turn; the pause goes on meanwhile.
    ASSERT_TRUE(t.wait_until([](const std::string& screen) {
        return screen.find("Ctrl+C di nuovo per uscire subito") != std::string::npos;
    })) << t.screen();
    EXPECT_EQ(row_25(t), "Ctrl+C di nuovo per uscire subito");
    EXPECT_EQ(rows_1_to_24(t), before);
    EXPECT_FALSE(t.wait_for_exit(0ms)) << "the pause is not cut short by the first break";

    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

// In the intro, whose picture reaches row 25, the notice covers its last row while it shows.
TEST(NoticeLine, InTheIntroTheNoticeCoversThePicturesLastRow) {
    e2e::Launch real_time;
    real_time.speed = 1;
    TerminalUnderTest t(real_time);
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << t.screen();
    t.press("C-c");
    ASSERT_TRUE(t.wait_until([](const std::string& screen) {
        return screen.find("Interruzione:") != std::string::npos;
    })) << t.screen();
    EXPECT_EQ(row_25(t), "Interruzione: il programma si ferma alla fine della pausa")
        << "the whole row is the notice's";
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

}   // namespace
