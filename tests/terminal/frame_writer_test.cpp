// The frame writer's bytes, played on a strict model of a terminal: the screen they leave shows
// every frame exactly, and they never lean on what a terminal may do differently (a relative move
// while the cursor waits at the right margin, a line feed that would scroll, a move off the screen).
// The moves between cells are the short ones: a line feed and back spaces to the next row, the
// blank cells between written again, an absolute move after the last column.

#include "host/terminal/cells/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host/shared/braille.h"
#include "host/view/pc_colors.h"
#include "machine/code_page_437.h"

namespace {

using host::shared::CellView;
using host::terminal::CellChange;
using host::terminal::FrameWriter;
using host::terminal::ScreenArea;
using host::terminal::TerminalControls;

// Formats one or two numbers into a control sequence. The formats with a single number ignore b,
// since printf evaluates and drops surplus arguments. The longest format, with two full-width
// ints, takes 26 characters and so fits the buffer.
std::string numbered(const char* format, int a, int b = 0) {
    char out[32];
    std::snprintf(out, sizeof out, format, a, b);
    return out;
}

// The controls of an ANSI terminal, rows and columns counting from 1 in the bytes.
TerminalControls ansi_controls() {
    // The writer passes rows and columns counted from 0, so place(4, 9) gives "\x1b[5;10H"; the
    // counted moves take their n unshifted. Back space, line feed and return are one byte each,
    // which is why the expected bytes below favour them over the counted forms.
    return TerminalControls{
        .place = [](int row, int column) { return numbered("\x1b[%d;%dH", row + 1, column + 1); },
        .to_column = [](int column) { return numbered("\x1b[%dG", column + 1); },
        .to_row = [](int row) { return numbered("\x1b[%dd", row + 1); },
        .right = [](int n) { return numbered("\x1b[%dC", n); },
        .left = [](int n) { return numbered("\x1b[%dD", n); },
        .down = [](int n) { return numbered("\x1b[%dB", n); },
        .up = [](int n) { return numbered("\x1b[%dA", n); },
        .right1 = "\x1b[C",
        .left1 = "\b",
        .up1 = "\x1b[A",
        .down1 = "\n",
        .line_start = "\r",
        .inverted = "\x1b[7m",
        .normal = "\x1b[m",
    };
}

// The default is a blank, uninverted cell, and both the model and the expectation start from it,
// so a cell never written equals one where a plain space was written. Colour is not held here and
// so is not compared.
struct ShownCell {
    char32_t glyph = U' ';
    bool inverted = false;
    bool operator==(const ShownCell&) const = default;
};

// A terminal that holds the cursor at the right margin after its last column (until the next
// character would wrap it) and scrolls at a line feed on its last row; the model takes any such
// case, or a move off the screen, as a fault, since terminals differ there.
class StrictTerminal {
public:
    // The model starts with its cursor unknown, so the first bytes played have to place it
    // absolutely; any other move, or a character, is recorded as a fault.
    StrictTerminal(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    // Cursor, inversion and cells persist from one call to the next, so successive frames must be
    // played in the order they were written. A fault is only recorded and the playing goes on; the
    // test has to look at faults() afterwards.
    void play(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            if (byte == 0x1b) {
                at = control(bytes, at + 1);
            } else if (byte == '\b') {
                relative(0, -1);
                ++at;
            } else if (byte == '\n') {
                // Checked before the move, while row_ still names the row the line feed starts
                // from. With the cursor unknown, relative() reports the fault instead.
                if (known_ && row_ == rows_ - 1) fault("a line feed on the last row scrolls");
                relative(1, 0);
                ++at;
            } else if (byte == '\r') {
                if (!known_) fault("a return from the right margin");
                column_ = 0;
                ++at;
            } else if (byte < 0x20) {
                fault("control character " + std::to_string(byte));
                ++at;
            } else {
                // The lead byte gives the length, and each following byte adds six bits: E2 96 92
                // starts as 2, becomes 0x96, then 0x2592, the '▒' of the cases below. One to three
                // bytes are understood, and a character must be whole within the string played.
                const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
                char32_t code = length == 1 ? byte : byte & (length == 2 ? 0x1F : 0x0F);
                for (int i = 1; i < length; ++i) code = code << 6 | (bytes[at + i] & 0x3F);
                at += static_cast<std::size_t>(length);
                put(code);
            }
        }
    }

    // Row and column count from 0 on the whole screen, unlike the places in a CellChange, which
    // count from 1 within the area.
    ShownCell at(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    // Takes the index just after the escape byte and returns the index of the first byte not
    // consumed, where play() goes on.
    std::size_t control(const std::string& bytes, std::size_t at) {
        if (at >= bytes.size() || bytes[at] != '[') {
            fault("an escape that is not a control sequence");
            return at;
        }
        // One number is there from the start, so numbers[0] can be read even for a sequence
        // without digits, such as "\x1b[m".
        std::vector<int> numbers{0};
        for (++at; at < bytes.size(); ++at) {
            const char ch = bytes[at];
            if (ch >= '0' && ch <= '9') {
                numbers.back() = numbers.back() * 10 + (ch - '0');
            } else if (ch == ';') {
                numbers.push_back(0);
            } else {
                // For moves, a number left out or zero counts as 1, so "\x1b[A" goes up one row.
                // The 'm' case reads numbers[0] itself, because there 0 means normal.
                const int n = std::max(numbers[0], 1);
                switch (ch) {
                    case 'H':
                        // The absolute place sets both coordinates and is the one control that
                        // makes the cursor known again, at the start or after the right margin.
                        known_ = true;
                        row_ = n - 1;
                        column_ = std::max(numbers.size() > 1 ? numbers[1] : 1, 1) - 1;
                        check_on_screen();
                        break;
                    case 'G':
                        // Sets the column alone, so it cannot settle a cursor whose place is in
                        // doubt; the same goes for the row move below.
                        if (!known_) fault("a column move from the right margin");
                        column_ = n - 1;
                        check_on_screen();
                        break;
                    case 'd':
                        if (!known_) fault("a row move from the right margin");
                        row_ = n - 1;
                        check_on_screen();
                        break;
                    case 'C':
                        relative(0, n);
                        break;
                    case 'D':
                        relative(0, -n);
                        break;
                    case 'B':
                        relative(n, 0);
                        break;
                    case 'A':
                        relative(-n, 0);
                        break;
                    case 'm':
                        // 7 turns inversion on and any other number turns it off. It holds for the
                        // characters that follow, across frames too, until the next 'm'.
                        inverted_ = numbers[0] == 7;
                        break;
                    default:
                        fault(std::string("control sequence ") + ch);
                }
                return at + 1;
            }
        }
        fault("an unfinished control sequence");
        return at;
    }

    // Shared by back space, line feed and the four counted moves. It moves even after recording a
    // fault, and it leaves known_ as it was.
    void relative(int rows, int columns) {
        if (!known_) fault("a relative move from the right margin");
        row_ += rows;
        column_ += columns;
        check_on_screen();
    }

    void put(char32_t code) {
        // The character is dropped rather than wrapped, so its cell also differs from the expected
        // one when the screen is compared.
        if (!known_) {
            fault("a character at the right margin would wrap");
            return;
        }
        cells_[static_cast<std::size_t>(row_ * columns_ + column_)] = {code, inverted_};
        // After the last column the cursor stays there with its place unknown: on 80 columns,
        // writing at index 79 would give 80, so column_ goes back to 79 and known_ turns false
        // until the next absolute place.
        if (++column_ == columns_) {
            column_ = columns_ - 1;
            known_ = false;
        }
    }

    void check_on_screen() {
        if (row_ < 0 || row_ >= rows_ || column_ < 0 || column_ >= columns_) fault("a move off the screen");
    }

    void fault(std::string what) { faults_.push_back(std::move(what)); }

    int rows_;
    int columns_;
    std::vector<ShownCell> cells_;
    int row_ = 0;
    int column_ = 0;
    bool known_ = false;   // the cursor starts where nobody knows
    bool inverted_ = false;
    // Faults gather over the terminal's whole life and are not cleared, so one fault shows in each
    // later check of the same terminal.
    std::vector<std::string> faults_;
};

// The colour is the same for each cell, so the cells of these tests differ in glyph and inversion
// only.
CellView look(char32_t glyph, bool inverted = false) {
    return {{glyph, false}, host::view::kGraphicsColor, inverted};
}

// A braille character takes three bytes in UTF-8, as many as "\x1b[C"; the cases that weigh
// rewriting a cell against moving over it rest on that.
CellView dots(std::uint8_t pattern) {
    return look(host::shared::braille_char(pattern));
}

std::string utf8(const CellView& cell) {
    std::string out;
    machine::append_utf8(out, cell.glyph.code);
    return out;
}

// A writer and the terminal it writes to, with what the area must show.
struct Screen {
    // The model gets the size of the whole screen, not of the area, so that writing outside the
    // area can be seen. The writer is started before the first frame.
    explicit Screen(ScreenArea a = {})
        : area(a), writer(ansi_controls()), terminal(a.screen_rows, a.screen_columns) {
        writer.start(area);
    }

    // Records the changes in expected, then plays the writer's bytes at once, so the model's
    // cursor stays in step with the writer's. Places count from 1: with 80 columns, {5, 10} is
    // index 4 * 80 + 9 = 329. The bytes are returned for tests that compare them.
    std::string frame(const std::vector<CellChange>& changes) {
        for (const CellChange& change : changes)
            expected[static_cast<std::size_t>((change.place.row - 1) * machine::kColumns +
                                              change.place.column - 1)] = {change.look.glyph.code,
                                                                           change.look.inverted};
        const std::string bytes = writer.frame(changes);
        terminal.play(bytes);
        return bytes;
    }

    // The area on the terminal shows what the frames gave it, and the screen around it is blank.
    void expect_shown() const {
        EXPECT_EQ(terminal.faults(), std::vector<std::string>{});
        for (int row = 0; row < area.screen_rows; ++row) {
            for (int column = 0; column < area.screen_columns; ++column) {
                // Shifts a screen cell into the area. With the area at top 3 and left 10, screen
                // cell (3, 10) becomes (0, 0); rows 0 to 2 turn negative and rows from 28 on reach
                // 25, so both count as outside and must be blank.
                const int r = row - area.top;
                const int c = column - area.left;
                const bool inside = r >= 0 && r < machine::kRows && c >= 0 && c < machine::kColumns;
                const ShownCell want =
                    inside ? expected[static_cast<std::size_t>(r * machine::kColumns + c)] : ShownCell{};
                // Stops at the first wrong cell, but leaves only this function; a caller that must
                // stop too has to check for the fatal failure itself.
                ASSERT_EQ(terminal.at(row, column), want) << "screen row " << row << ", column " << column;
            }
        }
    }

    ScreenArea area;
    FrameWriter writer;
    StrictTerminal terminal;
    std::vector<ShownCell> expected = std::vector<ShownCell>(machine::kRows * machine::kColumns);
};

struct FrameCase {
    const char* name;
    // Its bytes are played but not compared. It sets what the cells already show and where the
    // cursor waits, one column after the last cell written.
    std::vector<CellChange> before;   // a frame the terminal shows first
    std::vector<CellChange> changes;
    std::string bytes;   // what the changes are written as
};

TEST(FrameWriter, EachChangeIsWrittenWithTheShortestMoveAndShowsTheFrame) {
    const CellView a = dots(0x47);
    const CellView b = dots(0xB8);
    const CellView c = dots(0xFF);
    // The cursor stands one column after the cell just written, and the moves count from there:
    // from column 3 to 70 it is 70 - 4 = 66 to the right, and from {7, 20} to {8, 19} a line feed
    // and two back spaces. For {8, 2} the return reaches column 1 and a space steps to column 2,
    // which is allowed because that cell is blank anyway. Rewriting a braille cell only ties with
    // "\x1b[C", and the move is expected.
    const std::vector<FrameCase> cases = {
        {"one cell", {}, {{{5, 10}, a}}, "\x1b[5;10H" + utf8(a)},
        {"a run", {}, {{{3, 4}, a}, {{3, 5}, b}, {{3, 6}, c}}, "\x1b[3;4H" + utf8(a) + utf8(b) + utf8(c)},
        {"two cells far apart in a row",
         {},
         {{{2, 3}, a}, {{2, 70}, b}},
         "\x1b[2;3H" + utf8(a) + "\x1b[66C" + utf8(b)},
        {"the next row, one column to the left",
         {},
         {{{7, 20}, a}, {{8, 19}, b}},
         "\x1b[7;20H" + utf8(a) + "\n\b\b" + utf8(b)},
        {"the next row, far to the left: back to the row's start",
         {},
         {{{7, 60}, a}, {{8, 2}, b}},
         "\x1b[7;60H" + utf8(a) + "\n\r " + utf8(b)},
        {"a blank cell between, written again",
         {},
         {{{4, 4}, a}, {{4, 6}, b}},
         "\x1b[4;4H" + utf8(a) + " " + utf8(b)},
        {"a braille cell between costs as much as a move right",
         {{{4, 5}, c}},
         {{{4, 4}, a}, {{4, 6}, b}},
         "\b\b" + utf8(a) + "\x1b[C" + utf8(b)},
        {"the inverted cursor cell", {}, {{{24, 17}, look(U' ', true)}}, "\x1b[24;17H\x1b[7m \x1b[m"},
        {"the cursor cell moves on",
         {{{24, 17}, look(U' ', true)}},
         {{{24, 17}, look(U'7')}, {{24, 18}, look(U' ', true)}},
         "\b7\x1b[7m \x1b[m"},
        {"after the last column, an absolute move",
         {},
         {{{1, 80}, a}, {{2, 1}, b}},
         "\x1b[1;80H" + utf8(a) + "\x1b[2;1H" + utf8(b)},
        {"down to the bottom row",
         {},
         {{{24, 40}, a}, {{25, 41}, b}},
         "\x1b[24;40H" + utf8(a) + "\n" + utf8(b)},
        {"a cell that already shows its look is not written", {{{9, 9}, a}}, {{{9, 9}, a}}, ""},
        {"a cell that turns blank", {{{9, 9}, a}}, {{{9, 9}, look(U' ')}}, "\b "},
        {"characters beside the dots",
         {},
         {{{13, 20}, look(U'▒')}, {{13, 21}, look(U'B')}},
         "\x1b[13;20H\xe2\x96\x92"
         "B"},
    };
    for (const FrameCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh screen for each case, since the cursor and the cells left by another case would
        // change the shortest bytes.
        Screen screen;
        screen.frame(test.before);
        EXPECT_EQ(screen.frame(test.changes), test.bytes);
        screen.expect_shown();
    }
}

TEST(FrameWriter, AnAreaCentredInALargerScreenIsWrittenInPlace) {
    // The area starts at row 3, column 10 of a screen of 31 rows and 100 columns, counted from 0;
    // the first cell is therefore placed at row 4, column 11 in the bytes. The last cell, {25,
    // 80}, lands on screen column 90, short of the margin.
    Screen screen({3, 10, 31, 100});
    const CellView a = dots(0x01);
    const std::string bytes =
        screen.frame({{{1, 1}, a}, {{2, 1}, a}, {{2, 80}, a}, {{3, 2}, a}, {{25, 80}, a}});
    EXPECT_EQ(bytes.substr(0, 7), "\x1b[4;11H") << "the area's top left cell";
    screen.expect_shown();
    // The screen's last column is not the area's: the cursor's place stays known there.
    EXPECT_TRUE(screen.writer.cursor().has_value());
}

TEST(FrameWriter, ATerminalWithOnlyAbsoluteMovesIsWrittenRight) {
    // All other controls keep their empty defaults, and the writer has to do without them. The
    // bytes are not compared here, only that the model finds no fault and shows the cells.
    TerminalControls only_place;
    only_place.place = ansi_controls().place;
    FrameWriter writer(only_place);
    writer.start({});
    StrictTerminal terminal(machine::kRows, machine::kColumns);
    const CellView a = dots(0x12);
    terminal.play(writer.frame({{{1, 1}, a}, {{1, 3}, a}, {{2, 2}, a}}));
    EXPECT_EQ(terminal.faults(), std::vector<std::string>{});
    EXPECT_EQ(terminal.at(0, 2), (ShownCell{a.glyph.code, false}));
    EXPECT_EQ(terminal.at(1, 1), (ShownCell{a.glyph.code, false}));
}

// Terminals without some of the short moves: each change still goes the shortest way the
// terminal has (the absolute place winning a tie), and the terminal shows the frame.
TEST(FrameWriter, ATerminalWithoutSomeMovesGoesTheShortestWayItHas) {
    const CellView a = dots(0x47);
    const CellView b = dots(0xB8);
    struct Case {
        const char* name;
        // Takes controls away from a full set by clearing a string or emptying a function. The
        // lambdas capture nothing, so they convert to this plain function pointer.
        void (*without)(TerminalControls&);
        std::vector<CellChange> before;
        std::vector<CellChange> changes;
        std::string bytes;
    };
    // The byte counts decide. Row 20 to 3 is "\x1b[3d" with 4 bytes against 5 for "\x1b[17A".
    // Without the back space, "\x1b[A" and "\x1b[1D" make 7, as long as "\x1b[4;10H", and the
    // place wins the tie. Without the line feed, "\x1b[1B" and two back spaces make 6 against 7
    // for the place.
    const std::vector<Case> cases = {
        {"up to a row far above, in the same column",
         [](TerminalControls&) {},
         {{{20, 10}, a}},
         {{{3, 11}, b}},
         "\x1b[3d" + utf8(b)},
        {"up one row", [](TerminalControls&) {}, {{{5, 10}, a}}, {{{4, 11}, b}}, "\x1b[A" + utf8(b)},
        {"no back space: up and back by a count, as long as the place, which wins",
         [](TerminalControls& c) { c.left1.clear(); },
         {{{5, 10}, a}},
         {{{4, 10}, b}},
         "\x1b[4;10H" + utf8(b)},
        {"no line feed: down by a count, then back",
         [](TerminalControls& c) { c.down1.clear(); },
         {},
         {{{7, 20}, a}, {{8, 19}, b}},
         "\x1b[7;20H" + utf8(a) + "\x1b[1B\b\b" + utf8(b)},
        {"no return: a line feed, then to the column",
         [](TerminalControls& c) { c.line_start.clear(); },
         {},
         {{{7, 60}, a}, {{8, 2}, b}},
         "\x1b[7;60H" + utf8(a) + "\n\x1b[2G" + utf8(b)},
        {"no counted moves along the row: the place",
         [](TerminalControls& c) {
             c.right = {};
             c.left = {};
             c.to_column = {};
         },
         {},
         {{{2, 3}, a}, {{2, 70}, b}},
         "\x1b[2;3H" + utf8(a) + "\x1b[2;70H" + utf8(b)},
        {"no row moves: the place, though a line feed and return would be shorter",
         [](TerminalControls& c) {
             // With all three gone, nothing but the absolute place can reach a lower row; the
             // return is still there but stays in its row.
             c.down1.clear();
             c.down = {};
             c.to_row = {};
         },
         {},
         {{{7, 60}, a}, {{8, 2}, b}},
         "\x1b[7;60H" + utf8(a) + "\x1b[8;2H" + utf8(b)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew for each case, so controls removed by one case are back for the next.
        TerminalControls controls = ansi_controls();
        test.without(controls);
        FrameWriter writer(controls);
        writer.start({});
        StrictTerminal terminal(machine::kRows, machine::kColumns);
        // Played even when before is empty, and ahead of the changes, since the model must stand
        // where the writer believes the cursor is.
        terminal.play(writer.frame(test.before));
        const std::string bytes = writer.frame(test.changes);
        EXPECT_EQ(bytes, test.bytes);
        terminal.play(bytes);
        EXPECT_EQ(terminal.faults(), std::vector<std::string>{});
        for (const CellChange& change : test.changes)
            EXPECT_EQ(terminal.at(change.place.row - 1, change.place.column - 1),
                      (ShownCell{change.look.glyph.code, false}));
    }
}

// Frames of random changes, at the top left and centred in a larger screen: after each frame the
// terminal shows what the writer was given, and the restarted writer draws on a blank area again.
TEST(FrameWriter, RandomFramesAllShowOnTheTerminal) {
    // A fixed seed gives the same frames on each run with the same standard library, so a failing
    // frame number can be reproduced.
    std::mt19937 random(2026);
    for (const ScreenArea area : {ScreenArea{}, ScreenArea{2, 7, 30, 94}}) {
        SCOPED_TRACE(area.top);
        // One screen serves all 150 frames, so each frame builds on the cells and the cursor the
        // earlier ones left.
        Screen screen(area);
        for (int frame = 0; frame < 150; ++frame) {
            std::vector<CellChange> changes;
            // Each tenth frame draws up to 400 cells, the others up to 30. A count of 0 gives an
            // empty frame, and a cell drawn twice counts once.
            const int count = std::uniform_int_distribution(0, frame % 10 == 0 ? 400 : 30)(random);
            // Marking the cells first and then walking them in order gives each place at most
            // once, row by row and left to right.
            std::vector<bool> taken(machine::kRows * machine::kColumns);
            for (int i = 0; i < count; ++i) taken[std::uniform_int_distribution(0, 1999)(random)] = true;
            for (int at = 0; at < 2000; ++at) {
                if (!taken[static_cast<std::size_t>(at)]) continue;
                // One kind in ten is a blank, one a letter, the other eight dots. A letter comes
                // from its index: 85 gives 'H', as 85 % 26 is 7, not inverted, as 85 % 7 is 1, at
                // row 2, column 6.
                const int kind = std::uniform_int_distribution(0, 9)(random);
                const CellView cell = kind == 0   ? look(U' ')
                                      : kind == 1 ? look(U'A' + static_cast<char32_t>(at % 26), at % 7 == 0)
                                                  : dots(static_cast<std::uint8_t>(random()));
                changes.push_back({{at / machine::kColumns + 1, at % machine::kColumns + 1}, cell});
            }
            screen.frame(changes);
            // A fatal failure inside expect_shown() would only end that function; this ends the
            // test at the first wrong frame.
            ASSERT_NO_FATAL_FAILURE(screen.expect_shown()) << "frame " << frame;
            // expect_shown() reports faults without stopping, and they are kept, so going on would
            // repeat the same failure for each remaining frame.
            ASSERT_TRUE(screen.terminal.faults().empty()) << "frame " << frame;
        }
    }
}

}   // namespace
