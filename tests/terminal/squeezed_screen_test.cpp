// The graphics screen in a terminal of 24 rows: its 200 lines in 192, the last row blank.

#include "host/terminal/pixels/squeezed_screen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using host::terminal::kSqueezedLines;
using host::terminal::squeezed_picture;
using host::terminal::squeezed_screen;
using host::terminal::whole_line;

// Strictly rising line numbers, with the ends pinned to 0 and 199, keep the 192 shown lines
// distinct and within the screen, so exactly 200 - 192 = 8 are left out.
TEST(SqueezedScreen, EachLineShowsTheNearestLineAndOnlyEightAreLeftOut) {
    std::set<int> shown;
    for (int line = 0; line < kSqueezedLines; ++line) {
        shown.insert(whole_line(line));
        if (line > 0) {
            EXPECT_GT(whole_line(line), whole_line(line - 1)) << line;
        }
    }
    EXPECT_EQ(whole_line(0), 0);
    EXPECT_EQ(whole_line(kSqueezedLines - 1), machine::kPixelHeight - 1) << "the bottom line is kept";
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(kSqueezedLines));
}

TEST(SqueezedScreen, TheBoxAroundTheScreenStaysWholeAndTheLastRowIsBlank) {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    for (int x = 0; x < machine::kPixelWidth; ++x) {
        video.set_pixel(x, 0);
        video.set_pixel(x, machine::kPixelHeight - 1);
    }
    for (int y = 0; y < machine::kPixelHeight; ++y) video.set_pixel(0, y);
    video.write(25, 2, 'A');   // a character drawn into the last row's pixels
    video.write(13, 5, 'B');   // the welcome line's row
    const machine::VideoMemory squeezed = squeezed_screen(video);
    EXPECT_EQ(squeezed.cell(12, 5).ch, 'B') << "a character, where the middle of its cell shows";
    // The character moves up rather than being copied, so its old cell must be empty.
    EXPECT_EQ(squeezed.cell(13, 5).ch, 0);
    EXPECT_EQ(squeezed.mode(), machine::ScreenMode::Graphics);
    EXPECT_TRUE(squeezed.pixel(639, 0));
    EXPECT_TRUE(squeezed.pixel(639, kSqueezedLines - 1)) << "the bottom edge on the 24th row";
    // Only the left edge is drawn down the screen, so the right side stays dark between top and
    // bottom.
    EXPECT_FALSE(squeezed.pixel(639, 100));
    for (int y = 0; y < kSqueezedLines; ++y) EXPECT_TRUE(squeezed.pixel(0, y)) << y;
    // ASSERT stops at the first lit pixel instead of reporting up to 8 * 640 of them.
    for (int y = kSqueezedLines; y < machine::kPixelHeight; ++y)
        for (int x = 0; x < machine::kPixelWidth; ++x) ASSERT_FALSE(squeezed.pixel(x, y)) << x << "," << y;
    // The character's pixels are in the picture: some of its lines show on row 24.
    const host::view::PixelPicture::Bytes whole = host::view::PixelPicture(video).bytes();
    const host::view::PixelPicture::Bytes picture = squeezed_picture(whole);
    bool letter = false;
    for (int y = 184; y < kSqueezedLines; ++y)
        letter = letter || picture[static_cast<std::size_t>(y * 80 + 1)] != 0;
    EXPECT_TRUE(letter);
}

}   // namespace
