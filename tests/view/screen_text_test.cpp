// The text mirror of the screen: the same rows as the screens of the golden transcripts.

#include "host/view/screen_text.h"

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/session.h"

namespace {

using host::view::row_text;
using host::view::screen_text;

TEST(ScreenText, TheMenuAndTheFarewellAsTheirGoldenRows) {
    testing_support::Session s;
    s.quit();
    s.run();
    const auto& menu = s.last_frame_with("OPZIONE SCELTA?");
    EXPECT_EQ(screen_text(menu.video), testing_support::read_golden("main_menu.txt"));
    const auto& farewell = s.last_frame_with("SALVE");
    EXPECT_EQ(row_text(farewell.video, 12), "         *-----------SALVE DALLA orvanto-!!!!!!!!----------*");
}

TEST(ScreenText, GraphicsCellsOfPixelsAreBlanksAndCodePageBytesTheirLookAlikes) {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    for (int x = 0; x < 64; ++x) video.set_pixel(x, 3);   // through cells 1 to 8 of row 1
    video.write(1, 3, 0xFD);
    video.write(1, 5, 0xB1);
    EXPECT_EQ(row_text(video, 1), "  ² ▒");
    EXPECT_EQ(screen_text(video), "  ² ▒" + std::string(machine::kRows, '\n'));
}

}   // namespace
