// The picture of the graphics screen: lines and characters, the cursor left out, and the intro's
// final frame against its golden picture.

#include "host/view/pixel_picture.h"

#include <gtest/gtest.h>

#include "host/view/font_8x8.h"
#include "support/graphics_screen.h"
#include "support/session.h"
#include "view/picture_golden.h"

namespace {

using host::view::font_glyph;
using host::view::PixelPicture;
using machine::ScreenMode;
using machine::VideoMemory;

using testing_support::graphics_screen;

// Here x and y count from 0 within the character's cell, and bit 7 of a row is its left pixel.
bool glyph_lit(std::uint8_t ch, int x, int y) {
    return (font_glyph(ch)[static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0;
}

// Rows and columns of cells count from 1, pixels from 0, so cell (1, 2) is x 8 to 15 and y 0 to 7.
// Both lines cross it and are drawn before the character, whose dark pixels must wipe them out
// there too, not only its lit ones.
TEST(PixelPicture, ACharacterReplacesItsCellAndTheLinesAroundItStay) {
    VideoMemory video = graphics_screen();
    for (int x = 0; x < 40; ++x) video.set_pixel(x, 3);    // across cells (1, 1) to (1, 5)
    for (int y = 0; y < 24; ++y) video.set_pixel(12, y);   // down cells (1, 2) to (3, 2)
    video.write(1, 2, 'A');
    const PixelPicture picture(video);
    for (int y = 0; y < machine::kPixelHeight; ++y) {
        for (int x = 0; x < machine::kPixelWidth; ++x) {
            const bool in_cell = x >= 8 && x < 16 && y < 8;
            const bool expected =
                in_cell ? glyph_lit('A', x - 8, y) : (y == 3 && x < 40) || (x == 12 && y < 24);
            ASSERT_EQ(picture.lit(x, y), expected) << x << "," << y;
        }
    }
}

// The opposite order to the test above: what is drawn later wins. Cell (5, 10) begins at pixel
// (72, 32), and the line on its top row must show while the bar three rows down remains.
TEST(PixelPicture, LinesDrawnAfterACharacterShowOverIt) {
    VideoMemory video = graphics_screen();
    video.write(5, 10, '-');                                // a bar on the cell's row 3
    for (int x = 72; x < 80; ++x) video.set_pixel(x, 32);   // the cell's top row, dark in '-'
    const PixelPicture picture(video);
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(picture.lit(72 + x, 32)) << x;
        EXPECT_EQ(picture.lit(72 + x, 35), glyph_lit('-', x, 3)) << x;
    }
}

// 80 bytes a row, with the left pixel in the highest bit. Pixel (9, 1) is the second pixel of byte
// 1 * 80 + 1, hence 0x40, and (639, 199) is the last bit of the last byte, hence 0x01.
TEST(PixelPicture, IsPackedLikeTheVideoMemory) {
    VideoMemory video = graphics_screen();
    EXPECT_EQ(PixelPicture(video).bytes(), PixelPicture::Bytes{}) << "a blank screen is dark";
    video.set_pixel(9, 1);
    video.set_pixel(639, 199);
    const PixelPicture picture(video);
    PixelPicture::Bytes expected{};
    expected[1 * 80 + 1] = 0x40;
    expected[199 * 80 + 79] = 0x01;
    EXPECT_EQ(picture.bytes(), expected);
    EXPECT_TRUE(picture.lit(9, 1));
    EXPECT_FALSE(picture.lit(8, 1));
    EXPECT_FALSE(picture.lit(10, 1));
    EXPECT_TRUE(picture.lit(639, 199));
}

// Three pictures are taken of one video memory that changes in between, so each must keep the
// state it was made from. The first has the cursor off and serves as the reference: the others
// must differ from it in the cursor's cell and nowhere else.
TEST(PixelPicture, TheLineEditorsCursorInvertsItsCell) {
    VideoMemory video = graphics_screen();
    video.write(24, 17, 'X');
    for (int x = 120; x < 144; ++x) video.set_pixel(x, 187);   // through cells (24, 16) to (24, 18)
    video.move_cursor(24, 18);
    const PixelPicture hidden(video);
    video.show_cursor(true);
    video.move_cursor(24, 17);
    const PixelPicture on_character(video);
    video.move_cursor(24, 18);
    const PixelPicture on_line(video);
    // These are the pixels of cells (24, 16) to (24, 18). Column 17, with the X, is x 128 to 135,
    // and column 18, with only the line, begins at x 136.
    for (int y = 184; y < 192; ++y) {
        for (int x = 120; x < 144; ++x) {
            const bool was = hidden.lit(x, y);
            EXPECT_EQ(on_character.lit(x, y), x >= 128 && x < 136 ? !was : was) << x << "," << y;
            EXPECT_EQ(on_line.lit(x, y), x >= 136 ? !was : was) << x << "," << y;
        }
    }
    // Pixel (130, 187) is column 2, row 3 of the X, on the line drawn after it was written.
    EXPECT_EQ(hidden.lit(130, 187), glyph_lit('X', 2, 3)) << "the character over the line";
}

// A whole session runs first, and the frames are then picked from its record: the last one with
// the greeting, and the one after it, which is the menu.
TEST(PixelPicture, TheIntrosFinalFrameAndTheMenusCursor) {
    testing_support::Session session;
    session.run();
    const host::virtual_::Frame& last = session.last_frame_with("BENVENUTI NEL SISTEMA ORVANTO");
    ASSERT_EQ(last.video.mode(), ScreenMode::Graphics);
    testing_support::expect_golden_picture("intro_final_frame.pbm", PixelPicture(last.video));

    // The menu follows, in graphics mode too, and waits for a choice after "OPZIONE SCELTA? ".
    const machine::VideoMemory& menu = session.frame_after(last).video;
    ASSERT_EQ(testing_support::row_text(menu, 24), "OPZIONE SCELTA?");
    ASSERT_EQ(menu.mode(), ScreenMode::Graphics);
    const PixelPicture picture(menu);
    // Text row 24 is y 184 to 191. The prompt's 15 characters fill columns 1 to 15, so the blank
    // is column 16, from x 120, and the cursor column 17, from x 128. An inverted blank cell is
    // lit all over.
    for (int y = 23 * 8; y < 24 * 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_FALSE(picture.lit(15 * 8 + x, y)) << "the blank after the question mark";
            EXPECT_TRUE(picture.lit(16 * 8 + x, y)) << "the cursor's cell, inverted";
        }
    }
}

}   // namespace
