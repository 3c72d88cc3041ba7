// xterm as Debian starts it, at its default 80 x 24: the intro's braille squeezed into 24 rows
// (the outer box whole, its bottom edge on row 24, and the last frame as the virtual machine's
// squeezed), the whole menu down to its prompt on row 24, a
// calculation's screen as the virtual machine shows it, and nothing left after the way out.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/motors_calculation.h"
#include "e2e/terminal_under_test.h"
#include "e2e/x_terminals/screenshot_cells.h"
#include "e2e/x_terminals/x_terminal.h"
#include "host/terminal/pixels/squeezed_screen.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Screenshot;
using e2e::XTerminal;
using host::shared::CellSize;

constexpr int kRows = 24;

// Waits for `text` in what the program has written after its first `from` bytes; returns where it
// ends, or npos.
std::size_t wait_for_output(XTerminal& terminal, std::string_view text, std::size_t from) {
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < until) {
        const std::string out = terminal.output();
        const std::size_t at = out.size() > from ? out.find(text, from) : std::string::npos;
        if (at != std::string::npos) return at + text.size();
        std::this_thread::sleep_for(50ms);
    }
    return std::string::npos;
}

// The cells of the outer box's edges that show nothing: all of row 1 and row 24, and columns 1 and
// 80 of every row, as a list of (row, column).
std::string box_edges_missing(const Screenshot& shot, CellSize cell) {
    std::string missing;
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) {
            if (row != 1 && row != kRows && column != 1 && column != machine::kColumns) continue;
            bool lit = false;
            for (int y = (row - 1) * cell.height; y < row * cell.height; ++y)
                for (int x = (column - 1) * cell.width; x < column * cell.width; ++x)
                    lit = lit || shot.not_black(x, y);
            if (!lit)
                missing.append(" (")
                    .append(std::to_string(row))
                    .append(",")
                    .append(std::to_string(column))
                    .append(")");
        }
    return missing;
}

// Takes screenshots until `video`'s rows 1-24 show; returns the fewest cells that did not.
std::string cells_unlike_when_shown(XTerminal& terminal, const machine::VideoMemory& video, CellSize cell) {
    std::string fewest = "(not looked at)";
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (!fewest.empty() && std::chrono::steady_clock::now() < until) {
        const std::string cells = e2e::cells_unlike(terminal.screenshot(), video, cell, kRows);
        if (fewest == "(not looked at)" || cells.size() < fewest.size()) fewest = cells;
        if (!fewest.empty()) std::this_thread::sleep_for(100ms);
    }
    return fewest;
}

TEST(XtermOf24Rows, ShowsTheIntroTheWholeMenuACalculationAndACleanEnd) {
    testing_support::Session menu_session;
    menu_session.run();
    const machine::VideoMemory& menu = menu_session.last_frame_with("OPZIONE SCELTA?").video;
    testing_support::Session session;
    e2e::choose_the_motors(session);
    session.run();
    const machine::VideoMemory& result = session.last_frame_with(e2e::kMotorsResult).video;

    // Three times real time: the intro's last frame stays 2.3 s, long enough for several
    // screenshots on a busy machine.
    XTerminal terminal(e2e::XTerminalKind::PlainXterm, 3, {}, e2e::XRun::Recorded, kRows);
    const std::optional<CellSize> cell = terminal.cell();
    ASSERT_TRUE(cell) << "xterm gives its window's size in pixels";
    ASSERT_EQ(terminal.rows(), kRows);

    // The intro's last frame: the outer box's edges on rows 1 and 24, and every cell as the virtual
    // machine's last frame squeezed into 24 rows.
    const machine::VideoMemory last =
        host::terminal::squeezed_screen(menu_session.last_frame_with("BENVENUTI").video);
    std::string missing = "(not looked at)", unlike = "(not looked at)";
    bool menu_came = false;
    const auto intro_until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (!(missing.empty() && unlike.empty()) && !menu_came &&
           std::chrono::steady_clock::now() < intro_until) {
        const Screenshot shot = terminal.screenshot();
        menu_came = terminal.output().find("OPZIONE SCELTA?") != std::string::npos;
        if (menu_came) break;
        missing = box_edges_missing(shot, *cell);
        unlike = e2e::cells_unlike(shot, last, *cell, kRows);
    }
    EXPECT_EQ(missing, "") << "the outer box's edges missing in these cells before the menu came";
    EXPECT_EQ(unlike, "") << "the intro's last frame unlike the virtual machine's in these cells";
    const std::size_t at_menu = wait_for_output(terminal, "OPZIONE SCELTA?", 0);
    ASSERT_NE(at_menu, std::string::npos) << "the menu came";
    EXPECT_TRUE(e2e::has_braille(terminal.output().substr(0, at_menu))) << "the intro in braille";

    EXPECT_EQ(cells_unlike_when_shown(terminal, menu, *cell), "")
        << "the menu's cells unlike the virtual machine's";

    terminal.type_line(std::string(e2e::kMotorsChoice));
    std::size_t at = at_menu;
    for (const auto& [question, answer] : e2e::kMotorsAnswers) {
        at = wait_for_output(terminal, question, at);
        ASSERT_NE(at, std::string::npos) << question;
        terminal.type_line(std::string(answer));
    }
    at = wait_for_output(terminal, e2e::kMotorsResult, at);
    ASSERT_NE(at, std::string::npos) << "the calculation's result";
    EXPECT_EQ(cells_unlike_when_shown(terminal, result, *cell), "")
        << "the result's cells unlike the virtual machine's";

    at = wait_for_output(terminal, "OPZIONE SCELTA?", at);
    ASSERT_NE(at, std::string::npos) << "the menu again after the calculation";
    ASSERT_TRUE(terminal.end_at_the_menu()) << "the program ended at the menu's last choice";
    const long shown = e2e::left_after_the_end(terminal, *cell, kRows);
    EXPECT_EQ(shown, 0) << "after the program, the erased screen shows more than a cursor: a box of " << shown
                        << " pixels";
}

}   // namespace
