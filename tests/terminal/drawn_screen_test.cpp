// The cells each frame hands the screen library: all at first and after the terminal's cells were
// cleared or covered, then only the changed ones.

#include "host/terminal/cells/drawn_screen.h"

#include <gtest/gtest.h>

#include "support/graphics_screen.h"

namespace {

using host::shared::CellPlace;
using host::shared::every_cell;
using host::terminal::DrawnScreen;
using machine::VideoMemory;

TEST(DrawnScreen, AFrameAfterAOneCellChangeHandsOverThatCellAndAForgottenScreenAll) {
    DrawnScreen drawn;
    VideoMemory video = testing_support::graphics_screen();
    EXPECT_EQ(drawn.cells_to_draw(video), every_cell()) << "the first frame";
    EXPECT_TRUE(drawn.cells_to_draw(video).empty()) << "the same frame again";
    video.set_pixel(9, 17);
    EXPECT_EQ(drawn.cells_to_draw(video), (std::vector<CellPlace>{{3, 2}}));
    drawn.forget();   // a resize, an image or the notice of a terminal too small
    EXPECT_EQ(drawn.cells_to_draw(video), every_cell());
    video.set_mode(machine::ScreenMode::Text);
    EXPECT_EQ(drawn.cells_to_draw(video), every_cell()) << "a mode change";
    video.write(1, 1, 'x');
    video.write(1, 3, 'y');
    EXPECT_EQ(drawn.cells_to_draw(video), (std::vector<CellPlace>{{1, 1}, {1, 3}}));
}

}   // namespace
