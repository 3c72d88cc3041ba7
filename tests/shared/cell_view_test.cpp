// How cells of the emulated screen look in a terminal or console: braille for graphics pixels, characters
// and colours in text mode, the cursor cell in graphics mode, and the fallbacks without UTF-8; and
// which cells change look from one frame to the next.

#include "host/shared/cell_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "host/shared/braille.h"
#include "support/graphics_screen.h"
#include "support/session.h"

namespace host::shared {

// For the failure messages.
void PrintTo(const CellPlace& cell, std::ostream* out) {
    *out << "(" << cell.row << ", " << cell.column << ")";
}

}   // namespace host::shared

namespace {

using host::shared::braille_char;
using host::shared::braille_dots;
using host::shared::CellPlace;
using host::shared::cells_whose_look_changed;
using host::shared::CellView;
using host::shared::every_cell;
using host::shared::Glyph;
using host::shared::view_of;
using host::view::kGraphicsColor;
using machine::ScreenMode;
using machine::VideoMemory;

using testing_support::graphics_screen;

TEST(Braille, EachDotStandsForAFourByTwoBlock) {
    // One lit pixel anywhere in a block lights its dot: the block's corners, in cell (3, 5).
    struct Case {
        // dx runs 0 to 7 and dy 0 to 7. A dot covers four pixels across and two down, so a cell
        // has two columns of four dots.
        int dx, dy;   // the pixel within the cell
        // The bits follow Unicode's braille patterns: 0x01, 0x02, 0x04, 0x40 down the left column
        // and 0x08, 0x10, 0x20, 0x80 down the right. The bottom row is out of sequence, so the bit
        // cannot be had by one plain shift of the dot's position.
        std::uint8_t dot;
    };
    const Case cases[] = {
        {0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {3, 3, 0x02}, {0, 4, 0x04}, {3, 5, 0x04},
        {0, 6, 0x40}, {3, 7, 0x40}, {4, 0, 0x08}, {7, 1, 0x08}, {4, 2, 0x10}, {7, 3, 0x10},
        {4, 4, 0x20}, {7, 5, 0x20}, {4, 6, 0x80}, {7, 7, 0x80},
    };
    for (const Case& c : cases) {
        VideoMemory video = graphics_screen();
        // Cells count from 1 and pixels from 0, row before column for cells but x before y for
        // pixels. Cell (3, 5) therefore begins at x = 4 * 8 = 32, y = 2 * 8 = 16.
        video.set_pixel(4 * 8 + c.dx, 2 * 8 + c.dy);
        EXPECT_EQ(braille_dots(video, 3, 5), c.dot) << c.dx << "," << c.dy;
        // The cells to the left and above are the ones an off-by-one at the block's first column
        // or row would light.
        EXPECT_EQ(braille_dots(video, 3, 4), 0) << "the neighbour stays dark";
        EXPECT_EQ(braille_dots(video, 2, 5), 0);
    }
}

TEST(Braille, AHorizontalLineAcrossTheCellLightsOneRowOfDots) {
    VideoMemory video = graphics_screen();
    for (int x = 0; x < 16; ++x) video.set_pixel(x, 5);   // through cells (1, 1) and (1, 2)
    // y = 5 lies in the third row of dots (pixels 4 and 5), so both its dots are lit: 0x04 | 0x20
    // = 0x24. braille_char adds that to U+2800, which gives U+2824.
    EXPECT_EQ(braille_dots(video, 1, 1), 0x04 | 0x20);
    EXPECT_EQ(braille_char(braille_dots(video, 1, 2)), U'⠤');
    EXPECT_EQ(braille_char(0xFF), U'⣿');
}

TEST(CellView, GraphicsCellsShowPixelsAsBrailleCharactersAsThemselves) {
    VideoMemory video = graphics_screen();
    video.set_pixel(0, 0);
    video.write(1, 2, 0xB1);   // ▒
    // The fields are the glyph with its line-drawing flag, the colour and whether the cell is
    // inverted. In graphics mode the colour is kGraphicsColor for pixels, characters and blanks
    // alike.
    EXPECT_EQ(view_of(video, 1, 1, true), (CellView{{U'⠁', false}, kGraphicsColor, false}));
    EXPECT_EQ(view_of(video, 1, 2, true), (CellView{{U'▒', false}, kGraphicsColor, false}));
    EXPECT_EQ(view_of(video, 1, 3, true), (CellView{{U' ', false}, kGraphicsColor, false}))
        << "a cell without pixels is a blank";
}

TEST(CellView, TheLineEditorsCursorCellIsInvertedInGraphicsModeOnly) {
    VideoMemory video = graphics_screen();
    video.move_cursor(24, 17);
    // Moving the cursor does not show it: position and visibility are separate, and the cell is
    // inverted only when both agree.
    EXPECT_FALSE(view_of(video, 24, 17, true).inverted) << "hidden cursor";
    video.show_cursor(true);
    EXPECT_TRUE(view_of(video, 24, 17, true).inverted);
    EXPECT_FALSE(view_of(video, 24, 16, true).inverted);
    video.set_mode(ScreenMode::Text);
    // Shown again after the mode change, so that the check rests on the mode and not on whether
    // the change left the cursor visible.
    video.show_cursor(true);
    EXPECT_FALSE(view_of(video, 1, 1, true).inverted) << "text mode has the terminal's own cursor";
}

TEST(CellView, TextCellsKeepTheirCharacterAndColour) {
    VideoMemory video;
    // The three parts add up to 0xBF, the colour expected below. It goes to cells written from now
    // on: (12, 12), never written, keeps kDefaultColor.
    video.set_color(0x80 | 0x30 | 0x0F);   // blinking bright white on cyan
    video.write(12, 10, '*');
    video.write(12, 11, 0xFD);   // ²
    EXPECT_EQ(view_of(video, 12, 10, true), (CellView{{U'*', false}, 0xBF, false}));
    EXPECT_EQ(view_of(video, 12, 11, true).glyph, (Glyph{U'²', false}));
    EXPECT_EQ(view_of(video, 12, 12, true), (CellView{{U' ', false}, machine::kDefaultColor, false}));
}

TEST(CellView, WithoutUtf8ShadesAndLinesUseTheLineDrawingSetAndTheRestAscii) {
    VideoMemory video;
    const struct {
        std::uint8_t byte;
        // With the flag set, the character is a code in the terminal's line-drawing set, where q
        // is a horizontal line and x a vertical one; with it clear, it is plain ASCII. Accented
        // letters lose their accent, and a byte with no look-alike becomes a question mark.
        Glyph glyph;
    } cases[] = {
        {'A', {U'A', false}},  {0xB0, {U'a', true}},  {0xB1, {U'a', true}},  {0xB2, {U'a', true}},
        {0xDB, {U'0', true}},  {0xCD, {U'q', true}},  {0xBA, {U'x', true}},  {0xC9, {U'l', true}},
        {0xBC, {U'j', true}},  {0xC5, {U'n', true}},  {0xFD, {U'2', false}}, {0x82, {U'e', false}},
        {0x85, {U'a', false}}, {0x8A, {U'e', false}}, {0xF8, {U'f', true}},  {0x01, {U'?', false}},
        {0xE0, {U'?', false}},
    };
    for (const auto& c : cases) {
        // Every case reuses cell (1, 1), and the write replaces the last character. The same cell
        // is then viewed both ways, since the flag must never be set when UTF-8 is available.
        video.write(1, 1, c.byte);
        EXPECT_EQ(view_of(video, 1, 1, false).glyph, c.glyph) << int{c.byte};
        EXPECT_EQ(view_of(video, 1, 1, true).glyph.line_drawing, false) << "UTF-8 shows the look-alike";
    }
}

TEST(CellView, WithoutUtf8PixelsAreShadedByTheirNumberOfDots) {
    VideoMemory video = graphics_screen();
    video.set_pixel(0, 0);                                                        // 1 dot
    // Steps of two put one pixel in each row of dots, so four pixels light four dots.
    for (int y = 0; y < 8; y += 2) video.set_pixel(8, y);                         // 4 dots
    // x = 16 and x = 20 fall in the left and right dot columns of cell (1, 3). Sixteen pixels
    // light only eight dots, and the shade follows the dots.
    for (int y = 0; y < 8; ++y) video.set_pixel(16, y), video.set_pixel(20, y);   // 8 dots
    EXPECT_EQ(view_of(video, 1, 1, false).glyph, (Glyph{U'.', false}));
    EXPECT_EQ(view_of(video, 1, 2, false).glyph, (Glyph{U'+', false}));
    EXPECT_EQ(view_of(video, 1, 3, false).glyph, (Glyph{U'#', false}));
    EXPECT_EQ(view_of(video, 1, 4, false).glyph, (Glyph{U' ', false}));
}

TEST(ChangedCells, OnlyTheCellsWhoseLookCanDifferAreHandedOver) {
    // A graphics screen with a character, the line editor's cursor elsewhere and some pixels; a text
    // screen with a coloured word and its cursor shown.
    VideoMemory graphics = graphics_screen();
    graphics.write(5, 5, 'A');
    graphics.set_pixel(80, 80);   // cell (11, 11)
    graphics.move_cursor(20, 30);
    graphics.show_cursor(true);
    VideoMemory text;
    text.set_color(0x1E);
    text.write(3, 4, 'O');
    text.write(3, 5, 'K');
    text.show_cursor(true);
    struct Case {
        const char* what;
        // Points at one of the two screens above, which stay unchanged; each case edits a copy, so
        // the order of the cases does not matter.
        const VideoMemory* before;
        std::function<void(VideoMemory&)> change;
        std::vector<CellPlace> expected;
    };
    // A pixel's cell is (y / 8 + 1, x / 8 + 1), so (200, 100) is in (13, 26). Pixel (81, 80)
    // shares a dot with the lit (80, 80), yet its cell is handed over: an extra cell is allowed, a
    // missed one is not. Pixel (33, 33) lies in (5, 5), where the A hides it. A moving cursor
    // changes both the cell it leaves and the one it enters.
    const Case cases[] = {
        {"nothing", &graphics, [](VideoMemory&) {}, {}},
        {"one pixel", &graphics, [](VideoMemory& v) { v.set_pixel(200, 100); }, {{13, 26}}},
        {"a pixel already lit", &graphics, [](VideoMemory& v) { v.set_pixel(80, 80); }, {}},
        {"a pixel in the same dot", &graphics, [](VideoMemory& v) { v.set_pixel(81, 80); }, {{11, 11}}},
        {"pixels in two rows",
         &graphics,
         [](VideoMemory& v) {
             // The last pixel of the screen is set before the first, but the expected cells come
             // row by row, whatever the order of the changes.
             v.set_pixel(639, 199);
             v.set_pixel(0, 0);
         },
         {{1, 1}, {25, 80}}},
        {"a pixel under a character", &graphics, [](VideoMemory& v) { v.set_pixel(33, 33); }, {}},
        {"a character over pixels", &graphics, [](VideoMemory& v) { v.write(11, 11, 'B'); }, {{11, 11}}},
        {"the same character again", &graphics, [](VideoMemory& v) { v.write(5, 5, 'A'); }, {}},
        {"the cursor moves", &graphics, [](VideoMemory& v) { v.move_cursor(20, 31); }, {{20, 30}, {20, 31}}},
        {"the cursor hides", &graphics, [](VideoMemory& v) { v.show_cursor(false); }, {{20, 30}}},
        {"a text character", &text, [](VideoMemory& v) { v.write(25, 80, 'x'); }, {{25, 80}}},
        {"a text colour alone",
         &text,
         [](VideoMemory& v) {
             // The K is written again with another colour, so the colour is all that differs in
             // its cell.
             v.set_color(0x9E);
             v.write(3, 5, 'K');
         },
         {{3, 5}}},
        {"the text cursor moves", &text, [](VideoMemory& v) { v.move_cursor(10, 10); }, {}},
        {"the text area scrolls",
         &text,
         [](VideoMemory& v) {
             // O and K go from row 3 to row 2, so the cells they leave and the cells they reach
             // are both expected.
             v.set_color(machine::kDefaultColor);   // the blank row at the bottom is as before
             v.scroll_text_area();
         },
         {{2, 4}, {2, 5}, {3, 4}, {3, 5}}},
    };
    for (const Case& c : cases) {
        VideoMemory now = *c.before;
        c.change(now);
        EXPECT_EQ(cells_whose_look_changed(*c.before, now), c.expected) << c.what;
    }
}

TEST(ChangedCells, AModeChangeHandsOverEveryCell) {
    const std::vector<CellPlace> all = every_cell();
    ASSERT_EQ(all.size(), std::size_t{machine::kRows * machine::kColumns});
    EXPECT_EQ(all.front(), (CellPlace{1, 1}));
    // Index 80 is the first cell of row 2, since a row has 80 columns.
    EXPECT_EQ(all[80], (CellPlace{2, 1})) << "row by row";
    EXPECT_EQ(all.back(), (CellPlace{machine::kRows, machine::kColumns}));
    const VideoMemory text;
    const VideoMemory graphics = graphics_screen();
    // Both screens are empty, so nothing drawn on them explains the result: the change of mode
    // alone hands over all the cells, in either direction.
    EXPECT_EQ(cells_whose_look_changed(text, graphics), all);
    EXPECT_EQ(cells_whose_look_changed(graphics, text), all);
}

TEST(ChangedCells, EveryCellOfTheIntroThatIsNotHandedOverLooksAsBefore) {
    // The intro's frames and the first menu, in braille and without UTF-8: a cell left out of
    // cells_whose_look_changed keeps its look, so the terminal shows each frame whole.
    testing_support::Session session;
    session.run();
    const auto& frames = session.host().frames();
    // Keeps the loop below from passing on a run that recorded next to nothing.
    ASSERT_GT(frames.size(), 100u);
    long handed_over = 0;
    for (std::size_t f = 1; f < frames.size(); ++f) {
        const VideoMemory& before = frames[f - 1].video;
        const VideoMemory& now = frames[f].video;
        const std::vector<CellPlace> changed = cells_whose_look_changed(before, now);
        handed_over += static_cast<long>(changed.size());
        // One flag for each cell, at (row - 1) * kColumns + column - 1, so (1, 1) is 0 and (2, 1)
        // is 80. It saves searching the list for each cell of each frame.
        std::vector<bool> in_changed(machine::kRows * machine::kColumns, false);
        for (const CellPlace cell : changed)
            in_changed[(cell.row - 1) * machine::kColumns + cell.column - 1] = true;
        for (const CellPlace cell : every_cell()) {
            // Only the cells left out are compared. One that was handed over may look the same,
            // which costs a needless redraw but shows nothing wrong.
            if (in_changed[(cell.row - 1) * machine::kColumns + cell.column - 1]) continue;
            // A change can show in one form and not in the other: without UTF-8 only the number of
            // dots counts, while braille shows which ones are lit. A cell left out must be the
            // same in both.
            for (const bool utf8 : {true, false})
                ASSERT_EQ(view_of(now, cell.row, cell.column, utf8),
                          view_of(before, cell.row, cell.column, utf8))
                    << "frame " << f << " cell " << cell.row << "," << cell.column;
        }
    }
    // Handing over every cell each time would pass the loop above, so this bounds the total at a
    // quarter of the screen per frame on average, 500 of 2000 cells.
    EXPECT_LT(handed_over, static_cast<long>(frames.size()) * machine::kRows * machine::kColumns / 4)
        << "most cells stay as they were from one frame to the next";
}

}   // namespace
