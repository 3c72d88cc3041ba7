// Terminals that get the braille intro: xterm as Debian starts it (8 colours), tmux and GNU screen
// inside it, rxvt-unicode, st, GNOME Terminal (no sixel, and no pixels in its window size) and
// alacritty. What the program writes is recorded: the intro's braille is never drawn bold (a bitmap
// font overstrikes bold dots into bars) and no query or image a terminal could show as text is
// sent; the menu's screenshot shows text on the rows the menu writes and nothing on the others; the
// screen is blank once the program has ended (erased after it, in whatever colours it left set; a
// multiplexer's as the program left it).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "e2e/x_terminals/screenshot_cells.h"
#include "e2e/x_terminals/x_terminal.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Screenshot;
using e2e::XRun;
using e2e::XTerminal;
using e2e::XTerminalKind;
using host::shared::CellSize;

struct Case {
    const char* name;
    XTerminalKind kind;
    XRun run;
    bool shows_queries;   // whether the terminal would show a kitty query as text
};

// The first braille character written while bold is set, as its offset in `out`, or npos. The
// graphic renditions are followed through: 0 and an empty one reset, 1 sets bold and 22 clears it;
// the colour forms 38 and 48 carry their own numbers.
std::size_t braille_in_bold(const std::string& out) {
    bool bold = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "\x1b[") == 0) {
            std::size_t end = i + 2;
            while (end < out.size() &&
                   ((out[end] >= '0' && out[end] <= '9') || out[end] == ';' || out[end] == ':'))
                ++end;
            if (end < out.size() && out[end] == 'm') {
                std::vector<int> numbers{0};
                for (std::size_t k = i + 2; k < end; ++k)
                    if (out[k] == ';' || out[k] == ':')
                        numbers.push_back(0);
                    else
                        numbers.back() = numbers.back() * 10 + (out[k] - '0');
                for (std::size_t k = 0; k < numbers.size(); ++k) {
                    if (numbers[k] == 38 || numbers[k] == 48) {
                        k += k + 1 < numbers.size() && numbers[k + 1] == 2 ? 4 : 2;
                        continue;
                    }
                    if (numbers[k] == 0 || numbers[k] == 22) bold = false;
                    if (numbers[k] == 1) bold = true;
                }
            }
            i = end;
            continue;
        }
        if (bold && out[i] == '\xe2' && i + 1 < out.size() && (out[i + 1] & 0xFC) == 0xA0) return i;
    }
    return std::string::npos;
}

// Whether each of the menu's rows shows text in the screenshot where the menu writes some, and not a
// pixel but black where it writes none (the intro's braille or a stray string would show there),
// with the terminal's first cell at (`left`, `top`), a border of up to 4 pixels looked for.
std::string rows_unlike_the_menu(const Screenshot& shot, const machine::VideoMemory& menu, CellSize cell) {
    std::string best = "(not looked at)";
    for (int top = 0; top <= 4; ++top)
        for (int left = 0; left <= 4; ++left) {
            std::string wrong;
            for (int row = 1; row <= machine::kRows; ++row) {
                bool text = false;
                for (int column = 1; column <= machine::kColumns; ++column) {
                    const std::uint8_t ch = menu.cell(row, column).ch;
                    text = text || (ch != 0 && ch != ' ') || (menu.cell(row, column).color & 0x70) != 0;
                }
                long lit = 0;
                for (int y = top + (row - 1) * cell.height; y < top + row * cell.height && y < shot.height;
                     ++y)
                    for (int x = left; x < left + machine::kColumns * cell.width && x < shot.width; ++x)
                        lit += shot.not_black(x, y);
                const bool cursor = row == menu.cursor_row();
                if (text ? lit == 0 : lit > 0 && !cursor) {
                    wrong += ' ';
                    wrong += std::to_string(row);
                }
            }
            if (wrong.empty()) return "";
            if (best == "(not looked at)" || wrong.size() < best.size()) best = wrong;
        }
    return best;
}

class BrailleIn : public testing::TestWithParam<Case> {};

TEST_P(BrailleIn, TheIntroIsDotsWithNothingStrayAndTheMenuShows) {
    testing_support::Session session;
    session.run();   // no keys: the run ends at the first menu prompt
    const machine::VideoMemory& menu = session.last_frame_with("OPZIONE SCELTA?").video;

    XTerminal terminal(GetParam().kind, 5, {}, GetParam().run);
    const std::optional<CellSize> cell = terminal.cell();
    ASSERT_TRUE(cell) << "the terminal gives its text area's size in pixels";

    std::string out;
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < until) {
        out = terminal.output();
        if (out.find("OPZIONE SCELTA?") != std::string::npos) break;
        std::this_thread::sleep_for(100ms);
    }
    const std::size_t at_menu = out.find("OPZIONE SCELTA?");
    ASSERT_NE(at_menu, std::string::npos) << "the menu came";
    const std::string intro = out.substr(0, at_menu);
    EXPECT_TRUE(e2e::has_braille(intro)) << "the intro in braille";
    const std::size_t bold = braille_in_bold(intro);
    EXPECT_EQ(bold, std::string::npos) << "braille drawn bold at byte " << bold;
    if (GetParam().shows_queries) {
        EXPECT_EQ(intro.find("\x1b_"), std::string::npos) << "no kitty graphics or query";
    }
    EXPECT_EQ(intro.find("\x1bP"), std::string::npos) << "no sixel image or device string";

    std::string rows = "(not looked at)";
    const auto menu_until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (std::chrono::steady_clock::now() < menu_until) {
        rows = rows_unlike_the_menu(terminal.screenshot(), menu, *cell);
        if (rows.empty()) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(rows, "")
        << "rows whose screenshot is unlike the menu (text missing, or something on a blank row)";

    ASSERT_TRUE(terminal.end_at_the_menu()) << "the program ended at the menu's last choice";
    // Black but for the cursor.
    const long shown = e2e::left_after_the_end(terminal, *cell, machine::kRows);
    EXPECT_EQ(shown, 0) << "after the program, the screen shows more than a cursor: a box of " << shown
                        << " pixels";
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, BrailleIn,
    testing::Values(Case{"XtermWithTermXterm", XTerminalKind::PlainXterm, XRun::Recorded, false},
                    Case{"TmuxInXterm", XTerminalKind::PlainXterm, XRun::InTmux, true},
                    Case{"ScreenInXterm", XTerminalKind::PlainXterm, XRun::InScreen, true},
                    Case{"Urxvt", XTerminalKind::Urxvt, XRun::Recorded, true},
                    Case{"St", XTerminalKind::St, XRun::Recorded, true},
                    Case{"GnomeTerminal", XTerminalKind::GnomeTerminal, XRun::Recorded, false},
                    Case{"Alacritty", XTerminalKind::Alacritty, XRun::Recorded, false}),
    case_name);

}   // namespace
