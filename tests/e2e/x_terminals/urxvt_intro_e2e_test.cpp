// rxvt-unicode shows a string it does not know as text: from the intro's first second to the menu,
// its screenshots show nothing but braille dots, and the welcome line once it is written. Where
// the dots are is learnt from the intro's last frame: the pixels that its braille cells light
// (urxvt's own dots, two by two pixels each).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <string>
#include <thread>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "e2e/x_terminals/x_terminal.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Screenshot;
using e2e::XTerminal;
using host::shared::CellSize;

struct IntroShot {
    double at_s = 0;   // after the program started
    Screenshot shot;
    bool welcome = false;   // the welcome line was written
};

// The cells of the intro's last frame that hold a character, not pixels: the welcome line.
std::vector<bool> text_cells(const machine::VideoMemory& last) {
    std::vector<bool> text(machine::kRows * machine::kColumns);
    for (int row = 1; row <= machine::kRows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column)
            text[(row - 1) * machine::kColumns + column - 1] = last.cell(row, column).ch != 0;
    return text;
}

// The pixels of a cell that a braille dot lights, learnt from `shot`: those lit in at least a
// quarter as many cells as the one lit most, in the cells that are not text (a stray string in a
// row of them lights its pixels in far fewer cells than the dots are).
std::vector<bool> dot_pixels(const Screenshot& shot, CellSize cell, int rows, const std::vector<bool>& text) {
    std::vector<long> lit(static_cast<std::size_t>(cell.width * cell.height));
    for (int y = 0; y < rows * cell.height; ++y)
        for (int x = 0; x < machine::kColumns * cell.width; ++x) {
            const int row = y / cell.height, column = x / cell.width;
            if (row < machine::kRows && text[row * machine::kColumns + column]) continue;
            if (shot.not_black(x, y)) ++lit[(y % cell.height) * cell.width + x % cell.width];
        }
    const long most = *std::max_element(lit.begin(), lit.end());
    std::vector<bool> dots(lit.size());
    for (std::size_t i = 0; i < lit.size(); ++i) dots[i] = most > 0 && lit[i] * 4 >= most;
    return dots;
}

// The cells that light a pixel no dot lights, as a list of (row, column); the text cells are left
// out when the welcome line was written.
std::string cells_not_braille(const IntroShot& intro, CellSize cell, int rows, const std::vector<bool>& dots,
                              const std::vector<bool>& text) {
    std::string cells;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) {
            if (intro.welcome && row <= machine::kRows && text[(row - 1) * machine::kColumns + column - 1])
                continue;
            bool stray = false;
            for (int y = (row - 1) * cell.height; y < row * cell.height; ++y)
                for (int x = (column - 1) * cell.width; x < column * cell.width; ++x)
                    stray = stray || (intro.shot.not_black(x, y) &&
                                      !dots[(y % cell.height) * cell.width + x % cell.width]);
            if (stray)
                cells.append(" (")
                    .append(std::to_string(row))
                    .append(",")
                    .append(std::to_string(column))
                    .append(")");
        }
    return cells;
}

TEST(UrxvtIntro, ShowsOnlyBrailleDotsAndTheWelcomeLineFromItsFirstSecondToTheMenu) {
    testing_support::Session session;
    session.run();   // no keys: the run ends at the first menu prompt
    const std::vector<bool> text = text_cells(session.last_frame_with("BENVENUTI").video);
    // The menu's first row: once it is written, the intro is over.
    const machine::VideoMemory& menu = session.last_frame_with("OPZIONE SCELTA?").video;
    std::string menu_start;
    for (int row = 1; menu_start.empty() && row <= machine::kRows; ++row) {
        menu_start = testing_support::row_text(menu, row);
        menu_start.erase(0, menu_start.find_first_not_of(' '));
    }

    // In real time: a screenshot a second, the intro's 23 seconds.
    XTerminal terminal(e2e::XTerminalKind::Urxvt, 1, {}, e2e::XRun::Recorded);
    const std::optional<CellSize> cell = terminal.cell();
    ASSERT_TRUE(cell) << "urxvt gives its window's size in pixels";
    const int rows = terminal.rows();
    const auto started = std::chrono::steady_clock::now();
    std::vector<IntroShot> intro;
    bool menu_came = false;
    for (auto next = started + 1s; !menu_came && std::chrono::steady_clock::now() < started + e2e::kPatience;
         next += 1s) {
        std::this_thread::sleep_until(next);
        IntroShot shot{std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                       terminal.screenshot()};
        const std::string out = terminal.output();
        menu_came = out.find(menu_start) != std::string::npos;
        shot.welcome = out.find("BENVENUTI") != std::string::npos;
        if (!menu_came) intro.push_back(std::move(shot));
    }
    ASSERT_TRUE(menu_came) << "the menu came";
    ASSERT_GE(intro.size(), 5u) << "screenshots of the intro";
    ASSERT_TRUE(intro.back().welcome) << "the last screenshot shows the intro's last frame";

    const std::vector<bool> dots = dot_pixels(intro.back().shot, *cell, rows, text);
    const long dot_count = std::count(dots.begin(), dots.end(), true);
    ASSERT_GT(dot_count, 0) << "the last frame's braille lights pixels";
    ASSERT_LE(dot_count, cell->width * cell->height / 2) << "braille dots light at most half a cell";
    for (const IntroShot& shot : intro)
        EXPECT_EQ(cells_not_braille(shot, *cell, rows, dots, text), "")
            << "cells that show more than braille dots at " << std::fixed << std::setprecision(1) << shot.at_s
            << " s";
}

}   // namespace
