// The canvas's picture of the screen: text mode in the font and the PC colours with its two blink
// phases, graphics mode as the pixel picture.

#include "host/view/screen_image.h"

#include <gtest/gtest.h>

#include <string>

#include "host/view/font_8x8.h"
#include "support/golden.h"
#include "support/session.h"

namespace {

using host::view::blinks;
using host::view::pc_rgb;
using host::view::Rgb;
using host::view::ScreenImage;
using machine::ScreenMode;
using machine::VideoMemory;

// A glyph is eight bytes, one for each pixel line, indexed by `y`. Bit 7 is the leftmost pixel, so
// x = 0 shifts by 7 and x = 7 by 0.
bool glyph_lit(std::uint8_t ch, int x, int y) {
    return (host::view::font_glyph(ch)[static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0;
}

// Checks the 8 x 8 pixels of cell (`row`, `column`) against `expected(x, y)`.
template <typename Expected>
void expect_cell(const ScreenImage& image, int row, int column, Expected expected, const char* what) {
    // Cells count from 1 and pixels from 0: cell (25, 80) starts at pixel (632, 192). ASSERT_EQ
    // leaves only this helper, so a bad cell reports its first wrong pixel and the calling test
    // goes on to its next cell.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(image.at((column - 1) * 8 + x, (row - 1) * 8 + y), expected(x, y))
                << what << " at " << x << "," << y;
}

// The low four bits of the attribute are the character's colour and the bits above them the
// background: 0x1E gives 14 on 1, 0x47 gives 7 on 4. The two written cells are opposite corners of
// the screen, so a wrong row or column offset shows up.
TEST(ScreenImage, TextCellsInTheirColours) {
    VideoMemory video;
    video.set_color(0x1E);   // yellow on blue
    video.write(1, 1, 'A');
    video.set_color(0x47);   // light grey on red
    video.write(25, 80, '=');
    const ScreenImage image(video, true);
    expect_cell(
        image, 1, 1, [](int x, int y) { return pc_rgb(glyph_lit('A', x, y) ? 14 : 1); }, "A");
    expect_cell(
        image, 25, 80, [](int x, int y) { return pc_rgb(glyph_lit('=', x, y) ? 7 : 4); }, "=");
    expect_cell(
        image, 1, 2, [](int, int) { return pc_rgb(0); }, "a blank in the default colour");
}

// 0x80 | 0x30 | 0x0F is 0xBF. Bit 7 asks for blinking and is not part of the background, which
// stays 3 instead of becoming 11. In the off phase the whole cell takes that background.
TEST(ScreenImage, ABlinkingCharacterShowsOnlyInThePhaseOn) {
    VideoMemory video;
    video.set_color(0x80 | 0x30 | 0x0F);   // the farewell's blinking white on cyan
    video.write(12, 10, 'S');
    const ScreenImage on(video, true);
    const ScreenImage off(video, false);
    expect_cell(
        on, 12, 10, [](int x, int y) { return pc_rgb(glyph_lit('S', x, y) ? 15 : 3); }, "on");
    expect_cell(
        off, 12, 10, [](int, int) { return pc_rgb(3); }, "off");
    EXPECT_TRUE(blinks(video));
}

TEST(ScreenImage, TheTextCursorIsTheCellsBottomTwoLinesAndBlinks) {
    VideoMemory video;
    video.set_color(0x02);
    video.write(2, 3, 'x');
    video.move_cursor(2, 3);
    video.show_cursor(true);
    const ScreenImage on(video, true);
    const ScreenImage off(video, false);
    expect_cell(
        on, 2, 3, [](int x, int y) { return pc_rgb(y >= 6 || glyph_lit('x', x, y) ? 2 : 0); }, "on");
    expect_cell(
        off, 2, 3, [](int x, int y) { return pc_rgb(glyph_lit('x', x, y) ? 2 : 0); }, "off");
    EXPECT_TRUE(blinks(video));
}

// `blinks` answers whether the two phases would look different, so a set blink bit is not enough:
// the character also needs lit pixels, and a colour other than its background.
TEST(ScreenImage, OnlyAVisibleDifferenceMakesTheScreenBlink) {
    VideoMemory plain;
    plain.write(1, 1, 'A');
    EXPECT_FALSE(blinks(plain));

    VideoMemory blank;
    blank.set_color(0x80 | 0x07);
    blank.write(1, 1, ' ');
    EXPECT_FALSE(blinks(blank)) << "a blinking blank";

    // 0xC4 without its blink bit is 0x44, colour 4 on 4, so both phases paint the same cell.
    VideoMemory hidden;
    hidden.set_color(0x80 | 0x44);
    hidden.write(1, 1, 'A');
    EXPECT_FALSE(blinks(hidden)) << "red on red";

    VideoMemory graphics;
    graphics.set_mode(ScreenMode::Graphics);
    graphics.write(1, 1, 'A');
    graphics.move_cursor(1, 2);
    graphics.show_cursor(true);
    EXPECT_FALSE(blinks(graphics)) << "the graphics screen has no blink and an inverted cursor cell";
}

// The golden picture is white where a pixel is lit: a PBM file's clear bit.
TEST(ScreenImage, GraphicsModeIsThePixelPictureWhiteOnBlack) {
    testing_support::Session session;
    session.run();
    const host::virtual_::Frame& last = session.last_frame_with("BENVENUTI NEL SISTEMA ORVANTO");
    ASSERT_EQ(last.video.mode(), ScreenMode::Graphics);
    const ScreenImage on(last.video, true);
    const ScreenImage off(last.video, false);
    const std::string pbm = testing_support::read_golden("intro_final_frame.pbm");
    // The pixel data is measured back from the end of the file, so the length of the PBM header
    // doesn't matter. At one bit a pixel, 640 x 200 takes 16000 bytes.
    const std::size_t header = pbm.size() - ScreenImage::kWidth / 8 * ScreenImage::kHeight;
    int lit = 0;
    for (int y = 0; y < ScreenImage::kHeight; ++y) {
        for (int x = 0; x < ScreenImage::kWidth; ++x) {
            // Each row is 80 bytes, the leftmost pixel in the highest bit: pixel (9, 2) is bit 6
            // of byte 161.
            const auto byte =
                static_cast<std::uint8_t>(pbm[header + static_cast<std::size_t>(y * 80 + x / 8)]);
            const bool white = (byte >> (7 - x % 8) & 1) == 0;
            lit += white ? 1 : 0;
            ASSERT_EQ(on.at(x, y), white ? (Rgb{0xFF, 0xFF, 0xFF}) : (Rgb{0, 0, 0})) << x << "," << y;
            ASSERT_EQ(off.at(x, y), on.at(x, y)) << x << "," << y;
        }
    }
    // An all-black image would match an all-black golden picture, so the count makes sure that
    // something was drawn.
    EXPECT_GT(lit, 1000) << "the intro's lines and welcome row";
}

// A pixel is four bytes with its alpha last, at offsets 3, 7, 11 and so on. The screen is left
// unwritten because blank cells must be opaque too.
TEST(ScreenImage, EveryPixelIsOpaque) {
    VideoMemory video;
    const ScreenImage image(video, true);
    for (std::size_t i = 3; i < ScreenImage::kBytes; i += 4) ASSERT_EQ(image.data()[i], 0xFF) << i;
}

}   // namespace
