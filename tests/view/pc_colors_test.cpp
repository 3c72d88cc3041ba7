// The sixteen colours of the PC's display: a colour number's bits are intensity, red, green and blue;
// a set colour bit gives two thirds of full strength and the intensity bit adds the last third,
// except that the display shows colour 6 as brown, its green at one third only.

#include "host/view/pc_colors.h"

#include <gtest/gtest.h>

namespace {

using host::view::cell_colors;
using host::view::CellColors;
using host::view::pc_rgb;
using host::view::Rgb;

constexpr std::uint8_t level(bool on, bool bright) {
    return static_cast<std::uint8_t>((on ? 0xAA : 0) + (bright ? 0x55 : 0));
}

TEST(PcColors, IntensityRedGreenBlue) {
    for (int color = 0; color < 16; ++color) {
        const bool bright = color >= 8;
        Rgb expected{level((color & 4) != 0, bright), level((color & 2) != 0, bright),
                     level((color & 1) != 0, bright)};
        if (color == 6) expected.green = 0x55;
        EXPECT_EQ(pc_rgb(color), expected) << color;
    }
    EXPECT_EQ(pc_rgb(14), (Rgb{0xFF, 0xFF, 0x55})) << "bright brown is yellow";
}

TEST(PcColors, OnlyTheLowFourBitsCount) {
    EXPECT_EQ(pc_rgb(0x8F), pc_rgb(15));   // blinking white
    EXPECT_EQ(pc_rgb(0x31), pc_rgb(1));
}

TEST(PcColors, ACellsColourByteIsForegroundBackgroundAndBlink) {
    struct Case {
        std::uint8_t color;
        CellColors colors;
    };
    const Case cases[] = {
        {0x07, {7, 0, false}},    // the default: light grey on black
        {0x1E, {14, 1, false}},   // yellow on blue
        {0x70, {0, 7, false}},    // inverted
        {0x8F, {15, 0, true}},    // blinking white
        {0xF4, {4, 7, true}},     // the background has no bright form
        {host::view::kGraphicsColor, {15, 0, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(cell_colors(c.color), c.colors) << int{c.color};
}

}   // namespace
