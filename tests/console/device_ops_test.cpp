// The screen, sound and timing operations: their effects and their argument checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/line_drawing.h"
#include "support/run_failure.h"
#include "support/session.h"

namespace {

using machine::ScreenMode;
using testing_support::error_of;
using testing_support::Rig;
using testing_support::row_text;

// A case passes when the code returned by error_of matches, and 0 stands for a step that raises
// nothing. The neighbouring values pin each limit: tone accepts 37 and 32767 Hz but gives error 5
// at 36 and error 6 at 32768, where the value no longer fits a signed 16-bit integer. Row 40000
// gives error 6 for the same reason, while row 26 fits and fails the range check with 5. A tone of
// length 0 passes even at 5 Hz, so the length must be looked at before the frequency is rejected.
TEST(DeviceOps, BadArgumentsEndTheRunWithError5OrError6) {
    struct Case {
        const char* name;
        std::function<void(console::Io&)> step;
        int code;
    };
    const Case cases[] = {
        {"locate row 0", [](console::Io& io) { io.locate(0, 1); }, 5},
        {"locate row 26", [](console::Io& io) { io.locate(26, 1); }, 5},
        {"locate column 81", [](console::Io& io) { io.locate(1, 81); }, 5},
        {"locate row 40000", [](console::Io& io) { io.locate(40000, 1); }, 6},
        {"set_color 32", [](console::Io& io) { io.set_color(32, 0); }, 5},
        {"set_color background 16", [](console::Io& io) { io.set_color(7, 16); }, 5},
        {"set_color -1", [](console::Io& io) { io.set_color(-1, 0); }, 5},
        {"set_screen_mode 1", [](console::Io& io) { io.set_screen_mode(1); }, 5},
        {"draw_line in text mode", [](console::Io& io) { io.draw_line(0, 0, 1, 1); }, 5},
        {"draw_box in text mode", [](console::Io& io) { io.draw_box(0, 0, 1, 1); }, 5},
        {"tone 36 Hz", [](console::Io& io) { io.tone(36, 1); }, 5},
        {"tone 32768 Hz", [](console::Io& io) { io.tone(32768, 1); }, 6},
        {"tone length -1", [](console::Io& io) { io.tone(800, -1); }, 5},
        {"tone length beyond 67108864", [](console::Io& io) { io.tone(800, 67108865); }, 5},
        {"delay -1", [](console::Io& io) { io.delay_seconds(-1); }, 5},
        {"delay 86401", [](console::Io& io) { io.delay_seconds(86401); }, 5},
        {"tone 37 Hz", [](console::Io& io) { io.tone(37, 1); }, 0},
        {"tone 32767 Hz", [](console::Io& io) { io.tone(32767, 1); }, 0},
        {"tone length 0 at a bad frequency", [](console::Io& io) { io.tone(5, 0); }, 0},
        {"delay 86400", [](console::Io& io) { io.delay_seconds(86400); }, 0},
    };
    for (const Case& c : cases) {
        // A fresh Rig for each case keeps the clock, queued tones and screen mode of one step from
        // changing the result of the next.
        Rig rig;
        EXPECT_EQ(error_of([&] { c.step(rig.io); }), c.code) << c.name;
    }
    // This case stands outside the table because it needs a mode change first; the arguments 7 and
    // 0 are within range, so the mode alone causes the error.
    Rig graphics;
    graphics.io.set_screen_mode(2);
    EXPECT_EQ(error_of([&] { graphics.io.set_color(7, 0); }), 5) << "set_color in graphics mode";
}

// The colour byte holds the foreground in its low four bits, the background in the next three and
// blinking in the top bit. "grey" fills columns 1 to 4, "hi" 5 and 6, and "x" column 7, so one
// cell from each piece shows which colour was current when it was written.
TEST(DeviceOps, SetColorAppliesOnlyToWhatIsWrittenAfterwards) {
    Rig rig;
    rig.io.console.print_text("grey");
    rig.io.set_color(31, 3);
    rig.io.console.print_text("hi");
    rig.io.set_color(7, 12);   // backgrounds 8-15 act as 0-7
    rig.io.console.print_text("x");
    const auto& video = rig.machine.video;
    EXPECT_EQ(video.cell(1, 1).color, 0x07);
    // Foreground 31 is 16 + 15: the 16 becomes the blink bit 0x80 and the 15 stays as 0x0F, while
    // background 3 becomes 0x30.
    EXPECT_EQ(video.cell(1, 5).color, 0x80 | 0x30 | 0x0F);
    // Background 12 loses its 8 and becomes 4, which gives 0x40 with foreground 7.
    EXPECT_EQ(video.cell(1, 7).color, 0x47);
    EXPECT_EQ(video.cell(2, 1).color, 0x07);
}

// The last cell is checked because a fill that stops short would miss it; background 2 and
// foreground 15 make 0x2F. The cursor is first moved away from the corner so that its return to
// row 1, column 1 is visible.
TEST(DeviceOps, ClearScreenFillsWithTheCurrentBackground) {
    Rig rig;
    rig.io.set_color(15, 2);
    rig.io.locate(10, 10);
    rig.io.clear_screen();
    EXPECT_EQ(rig.machine.video.cell(25, 80).color, 0x2F);
    EXPECT_EQ(rig.machine.video.cursor_row(), 1);
    EXPECT_EQ(rig.machine.video.cursor_column(), 1);
}

TEST(DeviceOps, AModeChangeBlanksAndResetsTheColourTheSameModeChangesNothing) {
    Rig rig;
    rig.io.set_color(15, 2);
    rig.io.set_screen_mode(2);
    EXPECT_EQ(rig.machine.video.mode(), ScreenMode::Graphics);
    EXPECT_EQ(rig.machine.video.color(), machine::kDefaultColor);
    rig.io.draw_line(0, 0, 10, 0);
    rig.io.locate(5, 5);
    // Asking for the mode already in force must leave pixels and cursor alone, so the line drawn
    // above and row 5 both survive this call.
    rig.io.set_screen_mode(2);
    EXPECT_TRUE(rig.machine.video.pixel(10, 0));
    EXPECT_EQ(rig.machine.video.cursor_row(), 5);
    rig.io.set_screen_mode(0);
    EXPECT_FALSE(rig.machine.video.pixel(10, 0));
    EXPECT_EQ(rig.machine.video.cursor_row(), 1);
}

// A character cell is 8 by 8 pixels, so row 2, column 3 covers x 16 to 23 and y 8 to 15. Writing
// "A" also clears the cell's unlit pixels, which cuts the line at x = 16 but leaves its neighbours
// at 15 and 24.
TEST(DeviceOps, TextInGraphicsModeReplacesTheCellsPixelsAndScrollsWithThem) {
    Rig rig;
    rig.io.set_screen_mode(2);
    rig.io.draw_line(0, 8, 639, 8);   // across row 2
    rig.io.locate(2, 3);
    rig.io.console.print_text("A");
    const auto& video = rig.machine.video;
    EXPECT_TRUE(video.pixel(15, 8));
    EXPECT_FALSE(video.pixel(16, 8));
    EXPECT_TRUE(video.pixel(24, 8));
    rig.io.locate(24, 1);
    // A line end on row 24 scrolls the picture up by one text row, or 8 pixels: the line moves
    // from y = 8 to y = 0 and the "A" from row 2 to row 1.
    rig.io.console.new_line();
    EXPECT_TRUE(video.pixel(15, 0));
    EXPECT_EQ(video.cell(1, 3).ch, 'A');
    EXPECT_EQ(video.cell(24, 1).ch, 0) << "the new row is black";
}

// The expected lists run from the smaller x whichever end is given first, so both directions light
// the same pixels. From (0,0) to (4,2) the exact y at x = 1 is 0.5, a tie, and the line steps to
// 1; at x = 3 it is 1.5 and steps to 2.
TEST(DrawLine, FollowsTheBresenhamRule) {
    struct Case {
        console::Point from, to;
        std::vector<console::Point> pixels;
    };
    const Case cases[] = {
        {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{4, 0}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},   // shallow: a tie steps
        {{4, 2}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},   // drawn from the smaller x
        {{0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},   // steep
        {{0, 4}, {2, 0}, {{0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},   // steep, upwards
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{5, 1}, {5, 3}, {{5, 1}, {5, 2}, {5, 3}}},   // vertical
        {{0, 3}, {5, 0}, {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<console::Point> drawn;
        // The pixels are collected in the order of the calls, so the comparison also catches a
        // repeated pixel or a changed order.
        console::for_each_line_pixel(c.from, c.to, [&](console::Point p) { drawn.push_back(p); });
        EXPECT_EQ(drawn, c.pixels) << c.from.x << "," << c.from.y << " - " << c.to.x << "," << c.to.y;
    }
}

// Row 0 and column 0 must stay dark, which catches an offset of one, and pixel (2,2) shows that
// the box is an outline and not filled.
TEST(DrawBox, FromOneOneToTheLastColumnAndRow) {
    Rig rig;
    rig.io.set_screen_mode(2);
    rig.io.draw_box(1, 1, 639, 199);
    const auto& video = rig.machine.video;
    for (int x = 0; x < machine::kPixelWidth; ++x) EXPECT_FALSE(video.pixel(x, 0)) << x;
    for (int y = 0; y < machine::kPixelHeight; ++y) EXPECT_FALSE(video.pixel(0, y)) << y;
    for (int x = 1; x <= 639; ++x) EXPECT_TRUE(video.pixel(x, 1) && video.pixel(x, 199)) << x;
    for (int y = 1; y <= 199; ++y) EXPECT_TRUE(video.pixel(1, y) && video.pixel(639, y)) << y;
    EXPECT_FALSE(video.pixel(2, 2));
    // The pen ends at the left column and bottom row, which is neither of the two corners passed
    // in.
    EXPECT_EQ(video.pen_x(), 1);
    EXPECT_EQ(video.pen_y(), 199);
}

// Rounding a half to the even neighbour turns 2.5 into 2 and 3.5 into 4. Rounding halves up would
// leave pixel 2 dark, and rounding them down would leave pixel 4 dark.
TEST(DrawLine, CoordinatesRoundToEvenAndLinesOffTheScreenAreClipped) {
    Rig rig;
    rig.io.set_screen_mode(2);
    rig.io.draw_line(2.5, 0, 3.5, 0);   // 2 to 4
    const auto& video = rig.machine.video;
    EXPECT_FALSE(video.pixel(1, 0));
    EXPECT_TRUE(video.pixel(2, 0));
    EXPECT_TRUE(video.pixel(4, 0));
    EXPECT_FALSE(video.pixel(5, 0));
    // Ends beyond the screen are no error: the part from x = 0 to 639 is still drawn.
    rig.io.draw_line(-100, 50, 700, 50);
    EXPECT_TRUE(video.pixel(0, 50));
    EXPECT_TRUE(video.pixel(639, 50));
}

TEST(Tone, DivisorAndLengthInThirtySecondsOfATick) {
    struct Case {
        double hz, ticks;
        int divisor;
        std::int64_t units;
    };
    const Case cases[] = {
        {2500, 1, 477, 32},     {800, 0.2, 1491, 6},   {1000, 0.5, 1193, 16},
        {2006, 6.94, 594, 222}, {800, 0.001, 1491, 1}, {800.5, 1, 1491, 32},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.io.tone(c.hz, c.ticks);
        ASSERT_EQ(rig.host.tones().size(), 1u);
        EXPECT_EQ(rig.host.tones()[0].divisor, c.divisor) << c.hz;
        EXPECT_EQ(rig.host.tones()[0].end.count - rig.host.tones()[0].start.count, c.units) << c.hz;
    }
}

// Each tone lasts one tick and starts where the one before ends, so the 32nd ends at tick 32. Only
// the 33rd call has to wait, and the clock moves just to tick 1, when the first tone makes room.
TEST(Tone, TonesQueueBackToBackAndTheThirtyThirdWaitsForRoom) {
    Rig rig;
    for (int i = 0; i < 33; ++i) rig.io.tone(1000, 1);
    const auto& tones = rig.host.tones();
    ASSERT_EQ(tones.size(), 33u);
    for (std::size_t i = 1; i < tones.size(); ++i) EXPECT_EQ(tones[i].start, tones[i - 1].end);
    EXPECT_EQ(tones[31].end, machine::at_tick(32));
    EXPECT_EQ(rig.machine.now(), machine::at_tick(1)) << "room came when the first tone ended";
}

// A beep lasts 144 / 32 = 4.5 ticks. Its divisor is one more than the 1491 that tone gives for 800
// Hz, so the two are not interchangeable.
TEST(Tone, ABeepIs144UnitsAtDivisor1492AndTwoSoundAsOne) {
    Rig rig;
    rig.io.beep();
    rig.io.beep();
    const auto& tones = rig.host.tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].divisor, 1492);
    EXPECT_EQ(tones[0].end.count - tones[0].start.count, 144);
    EXPECT_EQ(tones[1].start, tones[0].end);
}

// The zero-length call adds no entry of its own; it shortens the tone already recorded to nothing.
// The clock has not moved, so the 2000 Hz tone starts at unit 0.
TEST(Tone, LengthZeroSilencesTheSpeaker) {
    Rig rig;
    rig.io.tone(1000, 10);
    rig.io.tone(1000, 0);
    rig.io.tone(2000, 1);
    const auto& tones = rig.host.tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].end, tones[0].start) << "cut off at once";
    EXPECT_EQ(tones[1].start, machine::TickUnits{0}) << "the next tone starts at once";
}

TEST(DelaySeconds, TicksAreSecondsTimesTheClockRateRoundedToEven) {
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    const Case cases[] = {{0.02, 0}, {0.1, 2},  {0.2, 4},  {1, 18},   {2, 36},  {5, 91},
                          {10, 182}, {15, 273}, {20, 364}, {25, 455}, {30, 546}};
    for (const Case& c : cases) {
        Rig rig;
        rig.io.delay_seconds(c.seconds);
        EXPECT_EQ(rig.machine.now(), machine::at_tick(c.ticks)) << c.seconds;
    }
}

// A delay counts tick boundaries, not full tick lengths. The 2 ticks of 0.1 seconds, begun at
// 1.25, are the boundaries at 2 and 3, so the wait lasts only 1.75 ticks.
TEST(DelaySeconds, TheFirstTickMayComeAtOnce) {
    Rig rig;
    rig.io.tone(1000, 0.5);
    rig.machine.wait_until(machine::TickUnits{40});   // 1.25 ticks
    rig.io.delay_seconds(0.1);
    EXPECT_EQ(rig.machine.now(), machine::at_tick(3));
}

// The delay is 2 ticks, or 64 units. The first tone is over after 6 units; the second starts at
// unit 64 and runs for 160, well past the end of the second delay at 128.
TEST(DelaySeconds, ATonePlaysOnPastAShorterDelay) {
    Rig rig;
    rig.io.tone(800, 0.2);
    rig.io.delay_seconds(0.1);
    EXPECT_LT(rig.host.tones()[0].end, rig.machine.now());
    rig.io.tone(800, 5);
    rig.io.delay_seconds(0.1);
    EXPECT_GT(rig.host.tones()[1].end, rig.machine.now());
}

}   // namespace
