// The text mirror of the screen: the same rows as the screens of the golden transcripts.

#include "host/web/screen_text.h"

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/session.h"

namespace {

using host::web::screen_rows;

// Rows come without line ends. One is added after each, the last included, as the golden file has
// them.
std::string joined(const machine::VideoMemory& video) {
    std::string text;
    for (const std::string& row : screen_rows(video)) text += row + "\n";
    return text;
}

TEST(ScreenText, TheMenuAndTheFarewellAsTheirGoldenRows) {
    testing_support::Session s;
    s.quit();
    s.run();
    const auto& menu = s.last_frame_with("OPZIONE SCELTA?");
    EXPECT_EQ(joined(menu.video), testing_support::read_golden("main_menu.txt"));
    const auto& farewell = s.last_frame_with("SALVE");
    EXPECT_EQ(joined(farewell.video), testing_support::screen_text(farewell.video));
    // Index 11 is screen row 12, since the vector counts from 0.
    EXPECT_EQ(screen_rows(farewell.video)[11],
              "         *-----------SALVE DALLA orvanto-!!!!!!!!----------*");
}

// The pixels reach cell 8, yet the expected row stops after cell 5: pixels that form no character
// read as blanks, and trailing blanks are dropped. Rows with nothing on them are therefore empty
// strings, not 80 spaces.
TEST(ScreenText, GraphicsCellsOfPixelsAreBlanksAndCodePageBytesTheirLookAlikes) {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    for (int x = 0; x < 64; ++x) video.set_pixel(x, 3);   // through cells 1 to 8 of row 1
    video.write(1, 3, 0xFD);
    video.write(1, 5, 0xB1);
    const auto rows = screen_rows(video);
    EXPECT_EQ(rows[0], "  ² ▒");
    for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row;
}

}   // namespace
