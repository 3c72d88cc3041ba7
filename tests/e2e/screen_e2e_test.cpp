// The program as a user sees it in a real terminal: the intro's braille drawing and welcome line,
// the menu, the farewell's colours, the way out, and a terminal that is too small at first.

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "e2e/motors_calculation.h"
#include "e2e/terminal_under_test.h"
#include "host/shared/cell_view.h"
#include "machine/code_page_437.h"
#include "support/session.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

constexpr std::string_view kWelcome = "▒▓░═BENVENUTI NEL SISTEMA ORVANTO═░▓▒";

bool is_braille(const std::string& text) {
    return text.size() == 3 && e2e::has_braille(text);
}

std::vector<std::string> golden_rows(std::string_view name) {
    std::vector<std::string> rows;
    std::istringstream in(e2e::golden(name));
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

TEST(Screen, IntroMenuAndFarewellAsAUserSeesThem) {
    TerminalUnderTest t;

    // The end of the intro: the nested boxes in braille, the welcome line over them.
    ASSERT_TRUE(t.wait_for("BENVENUTI")) << t.screen();
    const auto intro = t.styled_rows();
    ASSERT_GE(intro.size(), 25u);
    for (int column = 0; column < 80; ++column) {
        EXPECT_TRUE(is_braille(intro[0][column].text)) << "the outer box's top edge, column " << column + 1;
        EXPECT_TRUE(is_braille(intro[24][column].text)) << "its bottom edge, column " << column + 1;
    }
    for (int row = 0; row < 25; ++row) {
        EXPECT_TRUE(is_braille(intro[row][0].text)) << "its left edge, row " << row + 1;
        EXPECT_TRUE(is_braille(intro[row][79].text)) << "its right edge, row " << row + 1;
    }
    const std::string row13 = t.rows()[12];
    EXPECT_EQ(row13.find(kWelcome), row13.find(intro[12][19].text)) << row13;
    std::string from_column_20;
    for (std::size_t c = 19; c < 19 + 37; ++c) from_column_20 += intro[12][c].text;
    EXPECT_EQ(from_column_20, kWelcome);
    EXPECT_TRUE(is_braille(intro[12][12].text)) << "the innermost box's left edge beside the line";
    EXPECT_EQ(intro[12][19].foreground, 15) << "white on black";
    EXPECT_EQ(intro[12][19].background, 0);

    // The line editor's keys as the terminal sends them: Backspace (^?), the Left arrow (an escape
    // sequence) and Escape alone (told from a sequence by the pause after it).
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type("7");
    t.press("BSpace");
    t.type("34");
    t.press("Left");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? 3\n")) << t.screen();
    t.press("Escape");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?\n")) << t.screen();

    // The menu exactly as the program drew it on the virtual machine.
    const std::string exit = testing_support::exit_option();
    t.type(exit);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? " + exit)) << t.screen();
    EXPECT_EQ(t.rows(), golden_rows("main_menu.txt"));
    const std::size_t cursor = std::string_view("OPZIONE SCELTA? ").size() + exit.size();
    EXPECT_TRUE(t.styled_rows()[23][cursor].reverse)
        << "the line editor's cursor cell, after the exit option";
    EXPECT_FALSE(t.styled_rows()[23][cursor - 1].reverse);

    t.press("Enter");
    ASSERT_TRUE(t.wait_for("Vuoi continuare-(s/n)?")) << t.screen();
    t.type("n");
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("SALVE DALLA orvanto")) << t.screen();

    // The farewell: blinking bright white on cyan where the text is, black everywhere else.
    const auto farewell = t.styled_rows();
    const std::string text = "*-----------SALVE DALLA orvanto-!!!!!!!!----------*   ";
    ASSERT_GE(farewell.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        ASSERT_GE(farewell[row].size(), 80u) << row;
        for (int column = 0; column < 80; ++column) {
            const auto& cell = farewell[row][column];
            const bool in_text = row == 11 && column >= 9 && column < 9 + static_cast<int>(text.size());
            if (in_text) {
                EXPECT_EQ(cell.text, std::string(1, text[column - 9])) << column;
                EXPECT_TRUE(cell.blink) << column;
                EXPECT_EQ(cell.foreground, 15) << column;
                EXPECT_EQ(cell.background, 6) << column;
            } else {
                EXPECT_EQ(cell.text, " ") << row << "," << column;
                EXPECT_EQ(cell.background, 0) << row << "," << column;
                EXPECT_FALSE(cell.blink) << row << "," << column;
            }
        }
    }

    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

// The terminal shows the intro's last frame, every cell as the virtual machine shows it in
// braille, in the graphics screen's white on black.
void expect_intros_last_frame(TerminalUnderTest& t) {
    testing_support::Session session;
    session.run();
    const machine::VideoMemory& last = session.last_frame_with("BENVENUTI").video;
    const auto shown = t.styled_rows();
    ASSERT_GE(shown.size(), 25u);
    for (int row = 1; row <= 25; ++row) {
        ASSERT_GE(shown[row - 1].size(), 80u) << row;
        for (int column = 1; column <= 80; ++column) {
            std::string glyph;
            machine::append_utf8(glyph, host::shared::view_of(last, row, column, true).glyph.code);
            const e2e::CellStyle& cell = shown[row - 1][column - 1];
            EXPECT_EQ(cell.text, glyph) << row << "," << column;
            EXPECT_EQ(cell.foreground, 15) << row << "," << column;
            EXPECT_EQ(cell.background, 0) << row << "," << column;
            EXPECT_FALSE(cell.reverse || cell.bold || cell.blink) << row << "," << column;
        }
    }
}

// The cells the screen writes itself behind the screen library's back leave none out and no
// colour or attribute astray.
TEST(Screen, TheIntrosLastFrameIsTheVirtualMachinesInEveryCell) {
    TerminalUnderTest t;
    ASSERT_TRUE(t.wait_for("BENVENUTI")) << t.screen();
    expect_intros_last_frame(t);
}

// Stopped in the middle of the braille drawing, the program hands the terminal back as it found
// it; continued, it draws the whole screen again and the frames after it on top.
TEST(Screen, CtrlZInTheIntroGivesTheTerminalBackAndTheDrawingGoesOn) {
    TerminalUnderTest t;
    ASSERT_TRUE(t.wait_until(e2e::has_braille)) << t.screen();
    t.press("C-z");
    ASSERT_TRUE(t.wait_until_stopped()) << t.screen();
    EXPECT_EQ(t.modes_while_stopped(), t.modes_before());
    EXPECT_EQ(t.pane_format("#{alternate_on}#{cursor_flag}"), "01") << "the shell's own screen and cursor";
    EXPECT_FALSE(e2e::has_braille(t.screen())) << t.screen();
    t.resume();
    ASSERT_TRUE(t.wait_for("BENVENUTI")) << t.screen();
    expect_intros_last_frame(t);
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

TEST(Screen, ATerminalTooSmallShowsANoticeUntilItIsResized) {
    e2e::Launch small;
    small.columns = 60;
    small.rows = 20;
    TerminalUnderTest t(small);
    ASSERT_TRUE(t.wait_for("Terminale troppo piccolo: servono almeno 80 x 24 caratteri")) << t.screen();
    EXPECT_EQ(t.rows()[0], "Terminale troppo piccolo: servono almeno 80 x 24 caratteri");
    // Typed blind, at the hidden menu prompt: not the program's (5 would end it). A second lets the
    // program read them while the terminal is still small.
    t.type("5");
    t.press("Enter");
    std::this_thread::sleep_for(1s);
    t.resize(80, 25);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    auto expected = golden_rows("main_menu.txt");
    expected[23] = "OPZIONE SCELTA?";
    EXPECT_EQ(t.rows(), expected);

    // Larger still: the screen stays whole, centred.
    t.resize(100, 31);
    ASSERT_TRUE(t.wait_for(std::string(10 + 14, ' ') + "▒  SERIE DI PROGRAMMI")) << t.screen();
    const auto rows = t.rows();
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[3 + 23], std::string(10, ' ') + "OPZIONE SCELTA?");
}

TEST(Screen, InTwentyFourRowsTheIntroTheWholeMenuAndACalculationShow) {
    // 80 x 24: the default of most terminals, and what tmux's status line leaves of 80 x 25.
    testing_support::Session session;
    e2e::choose_the_motors(session);
    session.run();
    const auto expected_rows = [](const machine::VideoMemory& video) {
        std::vector<std::string> rows;
        for (int row = 1; row < machine::kRows; ++row) {
            std::string text = testing_support::row_text(video, row);
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    };
    e2e::Launch launch;
    launch.rows = 24;
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_until([](const std::string& screen) { return e2e::has_braille(screen); }, 10s))
        << "the intro in braille, squeezed into 24 rows: " << t.screen();
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    std::vector<std::string> menu = golden_rows("main_menu.txt");
    menu.resize(24);
    menu[23] = "OPZIONE SCELTA?";   // nothing typed yet
    EXPECT_EQ(t.rows(), menu) << "rows 1-24";
    t.type(e2e::kMotorsChoice);
    t.press("Enter");
    for (const auto& [question, answer] : e2e::kMotorsAnswers) {
        ASSERT_TRUE(t.wait_for(question)) << t.screen();
        t.type(answer);
        t.press("Enter");
    }
    ASSERT_TRUE(t.wait_for(e2e::kMotorsResult)) << t.screen();
    const machine::VideoMemory& result = session.last_frame_with(e2e::kMotorsResult).video;
    EXPECT_TRUE(t.wait_until([&](const std::string&) { return t.rows() == expected_rows(result); }, 10s))
        << t.screen();
}

TEST(Screen, WithoutATerminalItSaysSoAndDoesNotStart) {
    int status = 0;
    const std::string out =
        e2e::run_command({"sh", "-c", std::string("'") + ORVANTO_PROGRAM + "' 2>&1 < /dev/null"}, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "orvanto: l'ingresso e l'uscita standard devono essere un terminale\n");
}

// A VT100 cannot hide its cursor: while the program does not show it, it is parked in the bottom
// right corner between frames, not left where the last change was drawn: in the intro's last pause,
// after the welcome line, and at the menu (whose graphics screen shows a cursor of its own).
TEST(Screen, ATerminalThatCannotHideTheCursorHasItParkedInTheCorner) {
    e2e::Launch vt100;
    vt100.environment = {"TERM=vt100"};
    TerminalUnderTest t(vt100);
    ASSERT_TRUE(t.wait_for(kWelcome)) << t.screen();
    EXPECT_EQ(t.pane_format("#{cursor_x},#{cursor_y}"), "79,24") << "in the intro's last pause";
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type("12");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? 12")) << t.screen();
    EXPECT_EQ(t.pane_format("#{cursor_x},#{cursor_y}"), "79,24") << "at the menu";
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    // A VT100 has no screen of its own for the program to leave: only its modes come back.
    EXPECT_EQ(t.modes_after(), t.modes_before());
}

TEST(Screen, ATerminalThatCannotPlaceTheCursorIsRefusedAndLeftAsItWas) {
    e2e::Launch dumb;
    dumb.environment = {"TERM=dumb"};
    dumb.columns = 200;   // the message on one row
    TerminalUnderTest t(dumb);
    EXPECT_EQ(t.wait_for_exit(), 1);
    t.expect_terminal_restored(
        {"orvanto: questo tipo di terminale (TERM=dumb) non si puo' usare: avvia orvanto con "
         "TERM=xterm-256color o in un altro terminale"});
}

}   // namespace
