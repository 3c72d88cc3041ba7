// Real pixels where the terminal can show them: in xterm as a VT340, kitty, mlterm, foot and
// Konsole (each as its answers choose), the intro's final frame pixel for pixel against the
// virtual machine's picture, the menu after it with no image left, and the terminal clean after
// the program, no colour left set; and a terminal that answers nothing, or a multiplexer, gets
// braille without the first frame waiting for long.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "e2e/x_terminals/x_terminal.h"
#include "host/terminal/pixels/terminal_pixels.h"
#include "host/view/pixel_picture.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;

// A box around points.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    void add(int x, int y) {
        if (left < 0) {
            *this = {x, y, x + 1, y + 1};
            return;
        }
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
};
using e2e::Screenshot;
using e2e::XTerminal;
using e2e::XTerminalKind;
using host::shared::CellSize;

// The picture on cells of `cell`: whether the area's pixel (`x`, `y`) is lit.
bool shown_lit(const host::view::PixelPicture& picture, CellSize cell, int x, int y) {
    return picture.lit(host::terminal::picture_x(x, cell), host::terminal::picture_y(y, cell));
}

// How many of the area's pixels differ from the picture, the area's top left at (`left`, `top`) of
// the screenshot.
long mismatches(const Screenshot& shot, const host::view::PixelPicture& picture, CellSize cell, int left,
                int top, Box* where) {
    long wrong = 0;
    for (int y = 0; y < host::terminal::area_height(cell); ++y)
        for (int x = 0; x < host::terminal::area_width(cell); ++x) {
            const int sx = left + x, sy = top + y;
            const bool on = sx < shot.width && sy < shot.height && shot.at(sx, sy);
            if (on != shown_lit(picture, cell, x, y)) {
                ++wrong;
                where->add(sx, sy);
            }
        }
    return wrong;
}

// Where on the X screen the area's first cell is: the terminal's window frame or padding is a few
// pixels, and the area is centred in a larger terminal.
struct Placement {
    int left = 0;
    int top = 0;
    long wrong = -1;
    Box where;   // around the pixels that differ
};

Placement best_placement(const Screenshot& shot, const host::view::PixelPicture& picture, CellSize cell,
                         int area_left, int area_top) {
    Placement best;
    for (int top = 0; top <= 3; ++top)
        for (int left = 0; left <= 7; ++left) {
            Box where;
            const long wrong = mismatches(shot, picture, cell, area_left + left, area_top + top, &where);
            if (best.wrong < 0 || wrong < best.wrong) best = {area_left + left, area_top + top, wrong, where};
        }
    return best;
}

// The menu's blank cells that still show the intro's picture: at least a quarter of the cell's
// picture pixels lit there, and 4 at least (a box edge across a cell lights a whole line of it; a
// letter's stroke reaching into the next cell, one or two), as a list of (row, column). `lit_text`
// gets the pixels lit in the text's cells.
std::string cells_showing_the_picture(const Screenshot& shot, const machine::VideoMemory& menu,
                                      const host::view::PixelPicture& picture, CellSize cell, Placement at,
                                      long* lit_text) {
    std::string cells;
    *lit_text = 0;
    for (int row = 1; row <= machine::kRows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = menu.cell(row, column).ch;
            const bool blank =
                (ch == 0 || ch == ' ') && !(row == menu.cursor_row() && column == menu.cursor_column());
            long lit = 0, as_picture = 0, in_picture = 0;
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x) {
                    const int px = (column - 1) * cell.width + x, py = (row - 1) * cell.height + y;
                    const bool on = shot.at(at.left + px, at.top + py);
                    const bool picture_lit = shown_lit(picture, cell, px, py);
                    lit += on;
                    in_picture += picture_lit;
                    as_picture += on && picture_lit;
                }
            if (!blank)
                *lit_text += lit;
            else if (as_picture >= std::max(4L, in_picture / 4))
                cells += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
        }
    return cells;
}

// The box around the area's pixels that are not black, but for the cell at the terminal's top left
// corner (where the cursor is after the screen was erased).
Box not_black(const Screenshot& shot, CellSize cell, Placement at, int window_left, int window_top) {
    Box box;
    for (int y = at.top; y < at.top + host::terminal::area_height(cell); ++y)
        for (int x = at.left; x < at.left + host::terminal::area_width(cell); ++x) {
            const bool cursor_cell = x >= window_left && x < window_left + cell.width && y >= window_top &&
                                     y < window_top + cell.height;
            if (!cursor_cell && shot.not_black(x, y)) box.add(x, y);
        }
    return box;
}

class PixelGraphicsIn : public testing::TestWithParam<XTerminalKind> {};

TEST_P(PixelGraphicsIn, TheIntroIsThePictureTheMenuTextAndTheTerminalCleanAfterwards) {
    testing_support::Session session;
    session.run();   // no keys: the run ends at the first menu prompt
    const host::virtual_::Frame& final_frame = session.last_frame_with("BENVENUTI");
    const host::view::PixelPicture picture(final_frame.video);
    const machine::VideoMemory& menu = session.last_frame_with("OPZIONE SCELTA?").video;

    // Three times real time: the final frame stays for 7 s of the program's time, 2.3 s here, the
    // time of several screenshots on a busy machine of two cores. Kitty draws with software OpenGL,
    // which on such a machine can fall seconds behind the frames it is sent: it gets real time, and
    // the whole 7 s.
    XTerminal terminal(GetParam(), GetParam() == XTerminalKind::Kitty ? 1 : 3);
    const std::optional<CellSize> cell = terminal.cell();
    ASSERT_TRUE(cell) << "the terminal gives its window's size in pixels";
    // The area's place from the terminal's first cell.
    const int area_left = (terminal.columns() - machine::kColumns) / 2 * cell->width;
    const int area_top = (terminal.rows() - machine::kRows) / 2 * cell->height;
    // Weston draws the mouse pointer into its window, wherever the pointer happens to be: there,
    // a pointer's worth of pixels (32 x 32 at most) may differ.
    const int pointer = GetParam() == XTerminalKind::Foot ? 32 : 0;
    const auto only_the_pointer = [&](const Box& box) {
        return box.left < 0 || (box.right - box.left <= pointer && box.bottom - box.top <= pointer);
    };
    Placement at;
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < until) {
        const Screenshot shot = terminal.screenshot();
        at = best_placement(shot, picture, *cell, area_left, terminal.bars_height(shot) + area_top);
        if (only_the_pointer(at.where)) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(only_the_pointer(at.where))
        << "the intro's final frame never showed as the picture on cells of " << cell->width << " x "
        << cell->height << ", pixel for pixel; closest: " << at.wrong << " pixels differ at " << at.left
        << "," << at.top;

    std::string leftover = "(not looked at)";
    long text = 0;
    const auto menu_until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < menu_until) {
        leftover = cells_showing_the_picture(terminal.screenshot(), menu, picture, *cell, at, &text);
        if (leftover.empty() && text > 0) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_GT(text, 0) << "the menu's text shows";
    EXPECT_EQ(leftover, "") << "blank cells of the menu that show the intro's picture (row, column)";

    // The menu's last choice ends the program; the answer to its question is typed ahead.
    ASSERT_TRUE(terminal.end_at_the_menu()) << "the program ended at the menu's last choice";
    Box shown;
    const auto clean_until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < clean_until) {
        std::this_thread::sleep_for(100ms);
        shown = not_black(terminal.screenshot(), *cell, at, at.left - area_left, at.top - area_top);
        if (only_the_pointer(shown)) break;
    }
    EXPECT_TRUE(only_the_pointer(shown))
        << "the screen erased after the program shows no colour left set, nor any image: pixels not black "
           "from "
        << shown.left << "," << shown.top << " to " << shown.right << "," << shown.bottom;
}

std::string terminal_name(const testing::TestParamInfo<XTerminalKind>& info) {
    switch (info.param) {
        case XTerminalKind::Xterm:
            return "XtermAsAVt340";
        case XTerminalKind::Kitty:
            return "Kitty";
        case XTerminalKind::Mlterm:
            return "Mlterm";
        case XTerminalKind::Foot:
            return "FootInWeston";
        case XTerminalKind::Konsole:
            return "Konsole";
        default:
            return "?";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Terminals, PixelGraphicsIn,
                         testing::Values(XTerminalKind::Xterm, XTerminalKind::Kitty, XTerminalKind::Mlterm,
                                         XTerminalKind::Foot, XTerminalKind::Konsole),
                         terminal_name);

// The program in a pseudo-terminal that answers nothing and has no pixel size. Returns what it
// wrote until `enough` holds, and how long after its start the first braille character came.
struct Silent {
    std::string output;
    std::chrono::milliseconds first_frame{-1};
};

Silent run_in_silent_terminal(const std::vector<std::string>& environment,
                              const std::function<bool(const std::string&)>& enough) {
    int master = -1;
    winsize size{25, 80, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        execl(ORVANTO_PROGRAM, ORVANTO_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    Silent result;
    const auto until = start + e2e::kPatience;
    while (std::chrono::steady_clock::now() < until && !enough(result.output)) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) continue;
        char bytes[4096];
        const ssize_t count = read(master, bytes, sizeof bytes);
        if (count <= 0) break;
        result.output.append(bytes, static_cast<std::size_t>(count));
        if (result.first_frame.count() < 0 && e2e::has_braille(result.output))
            result.first_frame = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    return result;
}

TEST(PixelGraphics, ATerminalThatAnswersNothingGetsBrailleWithinTheTimeOut) {
    const Silent silent =
        run_in_silent_terminal({}, [](const std::string& out) { return e2e::has_braille(out); });
    ASSERT_GE(silent.first_frame.count(), 0) << "no braille frame";
    // The questions went out, and the wait for their answers ended with the time-out of 150 ms: a
    // generous bound, for a loaded machine, well under a wait for ever.
    EXPECT_NE(silent.output.find("\x1b[c"), std::string::npos) << "the device attributes were asked";
    EXPECT_LT(silent.first_frame, 150ms + 850ms);
    EXPECT_EQ(silent.output.find("\x1bP"), std::string::npos) << "no sixel image";
}

TEST(PixelGraphics, TheOverrideGivesSixelToATerminalThatAnswersNothing) {
    const Silent silent = run_in_silent_terminal({"ORVANTO_GRAPHICS=sixel"}, [](const std::string& out) {
        return out.find("\x1b\\") != std::string::npos;
    });
    EXPECT_EQ(silent.output.find("\x1b_G"), std::string::npos) << "no kitty query: the protocol is settled";
    EXPECT_NE(silent.output.find("\x1b[?80h\x1bP0;2;0q\"1;1;640;400"), std::string::npos)
        << "a sixel image of 80 x 25 cells of 8 x 16, the size taken when the terminal does not say";
}

TEST(PixelGraphics, NoCursorIsSavedOrRestoredOnTheAlternateScreen) {
    // A terminal restores with the cursor the colours saved with it: saved on the alternate screen,
    // they would outlive it. The intro at ten times real time, in sixel and in kitty graphics.
    const std::string speed_up = std::string("LD_PRELOAD=") + ORVANTO_FAKETIME;
    for (const std::string graphics : {"sixel", "kitty"}) {
        const Silent silent = run_in_silent_terminal(
            {"ORVANTO_GRAPHICS=" + graphics, speed_up, "FAKETIME=+0 x10"},
            [](const std::string& out) { return out.find("OPZIONE SCELTA") != std::string::npos; });
        const std::string& out = silent.output;
        ASSERT_NE(out.find("OPZIONE SCELTA"), std::string::npos) << graphics << ": the menu came";
        const std::size_t on = out.find("\x1b[?1049h");
        ASSERT_NE(on, std::string::npos) << graphics << ": the alternate screen";
        const std::string shown = out.substr(on);
        EXPECT_NE(shown.find(graphics == "sixel" ? "\x1bP" : "\x1b_Ga=T"), std::string::npos)
            << graphics << ": images were drawn";
        EXPECT_EQ(shown.find("\x1b"
                             "7"),
                  std::string::npos)
            << graphics << ": a cursor saved (ESC 7)";
        EXPECT_EQ(shown.find("\x1b"
                             "8"),
                  std::string::npos)
            << graphics << ": a cursor restored (ESC 8)";
    }
}

TEST(PixelGraphics, AMultiplexerGetsBrailleAndItsAnswerTypesNothing) {
    // tmux answers the device attributes without sixel, passes no kitty graphics and would take the
    // kitty query's string for the pane's title.
    e2e::TerminalUnderTest t;
    ASSERT_TRUE(t.wait_until([](const std::string& screen) { return e2e::has_braille(screen); }))
        << t.screen();
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    const std::vector<std::string> rows = t.rows();
    std::string prompt;
    for (const auto& row : rows)
        if (row.find("OPZIONE SCELTA?") != std::string::npos) prompt = row;
    EXPECT_EQ(prompt.substr(prompt.find('?')), "?") << "nothing typed after the prompt: " << prompt;
    EXPECT_EQ(t.pane_format("#{pane_title}").find("Gi="), std::string::npos);
}

}   // namespace
