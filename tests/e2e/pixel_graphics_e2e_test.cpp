// Real pixels where the terminal can show them: the intro's final frame in xterm as a VT340, pixel
// for pixel against the virtual machine's picture, and the menu after it with no image left; and a
// terminal that answers nothing, or a multiplexer, gets braille without the first frame waiting
// for long.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/terminal_under_test.h"
#include "e2e/x_terminal.h"
#include "host/view/pixel_picture.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Screenshot;
using e2e::XTerminal;

constexpr int kCellWidth = XTerminal::kCellWidth;
constexpr int kCellHeight = XTerminal::kCellHeight;

// How many of the area's pixels differ from the picture shown on cells of 8 x 16 pixels (each
// picture line twice), the area's top left at (`left`, `top`) of the screenshot.
long mismatches(const Screenshot& shot, const host::view::PixelPicture& picture, int left, int top) {
    long wrong = 0;
    for (int y = 0; y < machine::kPixelHeight * 2; ++y)
        for (int x = 0; x < machine::kPixelWidth; ++x)
            if (shot.at(left + x, top + y) != picture.lit(x, y / 2)) ++wrong;
    return wrong;
}

// Where on the X screen the terminal's first cell is: xterm's window frame is a pixel or two.
struct Placement {
    int left = 0;
    int top = 0;
    long wrong = 0;
};

Placement best_placement(const Screenshot& shot, const host::view::PixelPicture& picture) {
    Placement best{0, 0, -1};
    for (int top = 0; top <= 3; ++top)
        for (int left = 0; left <= 3; ++left) {
            const long wrong = mismatches(shot, picture, left, top);
            if (best.wrong < 0 || wrong < best.wrong) best = {left, top, wrong};
        }
    return best;
}

// The menu's blank cells that still show the intro's picture: at least 4 of their pixels lit where
// the picture is (a box edge across a cell lights 8 or 16; a letter's stroke reaching into the next
// cell, one or two), as a list of (row, column). `lit_text` gets the pixels lit in the text's cells.
std::string cells_showing_the_picture(const Screenshot& shot, const machine::VideoMemory& menu,
                                      const host::view::PixelPicture& picture, Placement at, long* lit_text) {
    std::string cells;
    *lit_text = 0;
    for (int row = 1; row <= machine::kRows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = menu.cell(row, column).ch;
            const bool blank =
                (ch == 0 || ch == ' ') && !(row == menu.cursor_row() && column == menu.cursor_column());
            long lit = 0, as_picture = 0;
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < kCellWidth; ++x) {
                    const int px = (column - 1) * kCellWidth + x, py = (row - 1) * kCellHeight + y;
                    const bool on = shot.at(at.left + px, at.top + py);
                    lit += on;
                    as_picture += on && picture.lit(px, py / 2);
                }
            if (!blank)
                *lit_text += lit;
            else if (as_picture >= 4)
                cells += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
        }
    return cells;
}

TEST(PixelGraphics, TheIntroInXtermIsThePictureAndTheMenuAfterItIsText) {
    testing_support::Session session;
    session.run();   // no keys: the run ends at the first menu prompt
    const host::virtual_::Frame& final_frame = session.last_frame_with("BENVENUTI");
    const host::view::PixelPicture picture(final_frame.video);
    const machine::VideoMemory& menu = session.last_frame_with("OPZIONE SCELTA?").video;

    // Five times real time: the final frame stays for 7 s of the program's time, 1.4 s here.
    XTerminal xterm(5);
    Placement at{0, 0, -1};
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < until) {
        at = best_placement(xterm.screenshot(), picture);
        if (at.wrong == 0) break;
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(at.wrong, 0)
        << "the intro's final frame never showed as the picture, pixel for pixel; closest: " << at.wrong
        << " pixels differ at " << at.left << "," << at.top;

    std::string leftover = "(not looked at)";
    long text = 0;
    const auto menu_until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < menu_until) {
        leftover = cells_showing_the_picture(xterm.screenshot(), menu, picture, at, &text);
        if (leftover.empty() && text > 0) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_GT(text, 0) << "the menu's text shows";
    EXPECT_EQ(leftover, "") << "blank cells of the menu that show the intro's picture (row, column)";
}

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
    const auto until = start + 20s;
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
    EXPECT_NE(silent.output.find("\x1b[?80h\x1bP0;1;0q\"1;1;640;400"), std::string::npos)
        << "a sixel image of 80 x 25 cells of 8 x 16, the size taken when the terminal does not say";
}

TEST(PixelGraphics, AMultiplexerGetsBrailleAndItsAnswerTypesNothing) {
    // tmux answers the device attributes without sixel, passes no kitty graphics and would take the
    // kitty query's string for the pane's title.
    e2e::TerminalUnderTest t;
    ASSERT_TRUE(t.wait_until([](const std::string& screen) { return e2e::has_braille(screen); }, 10s))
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
