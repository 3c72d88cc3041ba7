// The layout rules of both text channels: line-end-first, the wrap after column 80, print zones.

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace {

using testing_support::Rig;
using testing_support::row_text;

// One cursor position and the move next_zone must make from it; the zones start at columns 1, 15,
// 29, 43 and 57.
struct ZoneCase {
    int start_column;   // where the cursor stands before next_zone
    int column_after;   // where the next item starts
    int rows_advanced;
};

// A cursor already at the start of a zone still moves on, from 15 to 29 for example. From column
// 57 no further zone fits, so the next item starts in column 1 of the row below.
TEST(NextZone, GapsAndTheLineEndFromColumn57) {
    const ZoneCase cases[] = {
        {1, 15, 0},  {2, 15, 0},  {14, 15, 0}, {15, 29, 0}, {28, 29, 0},
        {43, 57, 0}, {56, 57, 0}, {57, 1, 1},  {70, 1, 1},  {80, 1, 1},
    };
    for (const ZoneCase& c : cases) {
        Rig rig;
        rig.io.locate(5, c.start_column);
        rig.io.console.next_zone();
        EXPECT_EQ(rig.machine.video.cursor_column(), c.column_after) << c.start_column;
        EXPECT_EQ(rig.machine.video.cursor_row(), 5 + c.rows_advanced) << c.start_column;
        EXPECT_EQ(row_text(rig.machine.video, 5), "") << "next_zone writes only blanks";
    }
}

// The label has 15 characters and leaves the cursor in column 16, inside the second zone, so
// "BATTERIA" starts in column 29 and "COS" in 43.
TEST(NextZone, ALabelLongerThanAZonePushesTheNextItemToTheThirdZone) {
    Rig rig;
    auto& out = rig.io.console;
    out.print_text("COND. DI CARICO");
    out.next_zone();
    out.print_text("BATTERIA");
    out.next_zone();
    out.print_text("COS");
    EXPECT_EQ(row_text(rig.machine.video, 1), "COND. DI CARICO             BATTERIA      COS");
}

// column_after is counted along the row where the text starts, without wrapping, so 81 means
// column 1 of the row below.
TEST(PrintText, LineEndFirstWhenTheTextWouldPassColumn80) {
    struct Case {
        int column;
        std::size_t length;
        int row_of_text;
        int column_after;
    };
    const Case cases[] = {
        {70, 19, 2, 20},                   // a number of 19 characters at column 70 starts on the next line
        {62, 19, 1, 81},                   // ends exactly in column 80: the cursor wraps at once
        {1, 80, 1, 81},  {1, 81, 2, 82},   // longer than a line from column 1: that row stays empty
        {1, 0, 1, 1},                      // an empty text writes nothing, no line end
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.io.locate(1, c.column);
        const std::string text(c.length, 'x');
        rig.io.console.print_text(text);
        const auto& video = rig.machine.video;
        // Turns the unwrapped column into a real position: 81 characters from column 1 start on
        // row 2 and give 82, which is row 2 + 81 / 80 = 3 and column 2.
        const int expected_row = c.row_of_text + (c.column_after - 1) / 80;
        EXPECT_EQ(video.cursor_row(), expected_row) << c.column << "+" << c.length;
        EXPECT_EQ(video.cursor_column(), (c.column_after - 1) % 80 + 1) << c.column << "+" << c.length;
        // Only the case of 81 characters gets here; it shows that the line end comes first even
        // when the cursor is already in column 1.
        if (c.length > 0 && c.row_of_text == 2 && c.column == 1) {
            EXPECT_EQ(row_text(video, 1), "");
        }
    }
}

// The leading and trailing blanks bring the number to 19 characters, which fill columns 62 to 80
// exactly. It therefore stays on row 1 and the cursor wraps to row 2.
TEST(PrintNumber, CountsItsBlanksInTheLineEndRule) {
    Rig rig;
    rig.io.locate(1, 62);
    rig.io.console.print_number(console::Single::exactly(0.1f));   // " .1000000014901161 " = 19
    EXPECT_EQ(rig.machine.video.cursor_row(), 2);
    EXPECT_EQ(rig.machine.video.cursor_column(), 1);
    EXPECT_EQ(row_text(rig.machine.video, 1).substr(61), " .1000000014901161");
}

// The cursor has already wrapped to row 2 after the 80th character, so new_line moves it on to row
// 3.
TEST(Console, ExactlyEightyCharactersThenNewLineLeavesAnEmptyLine) {
    Rig rig;
    rig.io.console.print_text(std::string(80, 'a'));
    rig.io.console.new_line();
    rig.io.console.print_text("b");
    EXPECT_EQ(row_text(rig.machine.video, 2), "");
    EXPECT_EQ(row_text(rig.machine.video, 3), "b");
}

TEST(Console, ALineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25Alone) {
    Rig rig;
    rig.io.locate(25, 1);
    // Writes straight to the video memory, so no layout rule applies to row 25.
    rig.machine.video.write(25, 1, 'Z');
    for (int row = 1; row <= 24; ++row) {
        rig.io.locate(row, 1);
        rig.io.console.print_text("row " + std::to_string(row));
    }
    // Set after the rows are written, so that the colour of the scrolled-in row can be told from
    // theirs: background 1 and foreground 7 make 0x17.
    rig.io.set_color(7, 1);
    rig.io.console.new_line();
    const auto& video = rig.machine.video;
    EXPECT_EQ(row_text(video, 1), "row 2");
    EXPECT_EQ(row_text(video, 23), "row 24");
    EXPECT_EQ(row_text(video, 24), "");
    EXPECT_EQ(video.cell(24, 1).color, 0x17) << "the new row is blank in the current colour";
    EXPECT_EQ(row_text(video, 25), "Z");
    EXPECT_EQ(video.cursor_row(), 24);
}

// After 80 characters the printer ends the line itself, so new_line adds a second line end. The
// 15-character label needs 13 blanks to reach column 29. After 70 characters the 19 of the number
// no longer fit, so a line end goes out before it.
TEST(Printer, SameRulesWithItsOwnColumnAndCrLf) {
    Rig rig;
    auto& printer = rig.io.printer;
    printer.print_text(std::string(80, 'a'));
    printer.new_line();
    printer.print_text("COND. DI CARICO");
    printer.next_zone();
    printer.print_number(console::Single::exactly(2.5f));
    printer.new_line();
    rig.io.locate(10, 1);
    printer.print_text(std::string(70, 'c'));
    printer.print_number(console::Single::exactly(0.1f));
    EXPECT_EQ(rig.host.printed(), std::string(80, 'a') + "\r\n\r\n" + "COND. DI CARICO" +
                                      std::string(13, ' ') + " 2.5 \r\n" + std::string(70, 'c') +
                                      "\r\n .1000000014901161 ");
    EXPECT_EQ(row_text(rig.machine.video, 10), "") << "the printer never touches the screen";
}

}   // namespace
