// The intro on the virtual machine: the fan, the boxes, their tones and the welcome line.

#include "shell/intro_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/session.h"

namespace {

using testing_support::Rig;

// rig and counter are members, so they exist before the constructor's body plays the intro; a test
// then reads the tones, the frames and the clock that the run left in rig.
struct IntroRun {
    Rig rig;
    console::Single counter;
    IntroRun() { shell::IntroAnimation(rig.io, counter); }
};

TEST(IntroAnimation, PlaysAHundredTicksThenTwentyRisingTonesThenTwoBeeps) {
    IntroRun intro;
    const auto& tones = intro.rig.host.tones();
    ASSERT_EQ(tones.size(), 122u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(tones[i].divisor, 1491) << i;
        EXPECT_EQ(tones[i].end.count - tones[i].start.count, 6) << i;
        EXPECT_EQ(tones[i].start, machine::at_tick(2 * i)) << "one tick per line, 2 ticks apart";
    }
    const machine::TickUnits boxes_start = machine::at_tick(200 + 18);
    for (int b = 0; b < 20; ++b) {
        const int s = 1 + 5 * b;
        const auto& tone = tones[100 + static_cast<std::size_t>(b)];
        EXPECT_EQ(tone.divisor, 1193182 / (6 * s + 2000)) << s;
        // The tones shorten as the pitch rises: s = 1 gives 6.94 * 32 = 222.08, so 222 units, and
        // s = 96 gives 1.24 * 32 = 39.68, so 40.
        EXPECT_EQ(tone.end.count - tone.start.count,
                  static_cast<std::int64_t>(std::nearbyint((7 - 0.06L * s) * 32)))
            << s;
        // A tone waits for the one before it or for its own box's time, 128 units after the
        // previous box's, whichever is later. The first box is left out because tones[99] belongs
        // to the fan.
        if (b > 0) {
            const auto& previous = tones[99 + static_cast<std::size_t>(b)];
            EXPECT_EQ(tone.start, std::max(previous.end, machine::TickUnits{boxes_start.count + 128 * b}));
        }
    }
    EXPECT_EQ(tones[100].start, boxes_start);
    // The integer division is done twice: 1193182 / 2576 is 463, and 1193182 / 463 is 2577, hence
    // the + 1.
    EXPECT_EQ(1193182 / tones[119].divisor, 2576 + 1) << "the last box sounds at about 2576 Hz";
    // The box tones trail the drawing; the two beeps queue behind them.
    const machine::TickUnits last_box = machine::TickUnits{boxes_start.count + 128 * 19};
    // The twenty lengths add up to about 2618 units against 20 * 128 = 2560 for the boxes, so the
    // last tone is still sounding when the last box's 128 units are over.
    EXPECT_GT(tones[119].end.count, last_box.count + 128);
    EXPECT_EQ(tones[120].divisor, 1492);
    EXPECT_EQ(tones[120].start, tones[119].end);
    EXPECT_EQ(tones[121].start, tones[120].end);
}

TEST(IntroAnimation, LastsFourHundredTwentyFiveTicks) {
    IntroRun intro;
    EXPECT_EQ(intro.rig.machine.now(), machine::at_tick(425));
}

TEST(IntroAnimation, DrawsAHundredLinesAndTwentyBoxesThenTheWelcomeLine) {
    IntroRun intro;
    const auto& frames = intro.rig.host.frames();
    // One frame per line of the fan, one after the pause, one per box, then the welcome line.
    ASSERT_GE(frames.size(), 120u);
    const auto& first = frames.front().video;
    EXPECT_EQ(first.mode(), machine::ScreenMode::Graphics);
    EXPECT_TRUE(first.pixel(320, 100));
    EXPECT_TRUE(first.pixel(365, 153)) << "the first line ends at (365, 153)";
    EXPECT_EQ(first.pen_x(), 365);
    EXPECT_EQ(first.pen_y(), 153);

    // Each box's top and right edges are lit where the fan had left them dark.
    const auto& fan = frames[99].video;
    const auto& video = intro.rig.machine.video;
    for (int s = 1; s <= 96; s += 5) {
        // Counting only what the fan's last frame left dark keeps fan lines from passing for a
        // box. The loops visit 641 - 2s and 201 - 2s pixels, 838 together for s = 1, where more
        // than 296 must be new.
        int newly_lit = 0;
        for (int x = s; x <= 640 - s; ++x) newly_lit += video.pixel(x, s) && !fan.pixel(x, s);
        for (int y = s; y <= 200 - s; ++y) newly_lit += video.pixel(640 - s, y) && !fan.pixel(640 - s, y);
        EXPECT_GT(newly_lit, 300 - 4 * s) << "box " << s;
    }
    int beyond_last_box = 0;   // s = 101 would have drawn its top edge on row 101
    for (int x = 101; x <= 539; ++x) beyond_last_box += video.pixel(x, 101) && !fan.pixel(x, 101);
    EXPECT_EQ(beyond_last_box, 0);
    EXPECT_EQ(testing_support::row_text(video, 13).substr(19), "▒▓░═BENVENUTI NEL SISTEMA ORVANTO═░▓▒");
    EXPECT_EQ(video.cursor_row(), 14);
    // Pixel (153, 96) lies on the top edge of the box s = 96, which runs along row 96 from x = 96
    // to 544, so only the text can have darkened it.
    EXPECT_FALSE(video.pixel(19 * 8 + 1, 12 * 8)) << "the text replaced the pixels of its cells";
}

TEST(IntroAnimation, TheFanEndPointsFillTheScreen) {
    IntroRun intro;
    int lowest_x = 640, highest_x = 0;
    for (int s = 1; s <= 100; ++s) {
        const int x = static_cast<int>(std::nearbyint(319 * std::sin(3.0L * s) + 320));
        const int y = static_cast<int>(std::nearbyint(99 * std::cos(static_cast<long double>(s)) + 100));
        lowest_x = std::min(lowest_x, x);
        highest_x = std::max(highest_x, x);
        const auto& video = intro.rig.host.frames()[static_cast<std::size_t>(s - 1)].video;
        EXPECT_TRUE(video.pixel(x, y)) << s;
    }
    // x stays within 319 of 320, from 1 to 639, so some line has to end within a pixel of either
    // limit.
    EXPECT_LE(lowest_x, 2);
    EXPECT_GE(highest_x, 638);
}

}   // namespace
