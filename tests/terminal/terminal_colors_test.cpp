// The PC's colours in terminals of 8, 16 and 256 colours, and in one without colours.

#include "host/terminal/cells/terminal_colors.h"

#include <gtest/gtest.h>

#include "host/view/pc_colors.h"

namespace {

using host::terminal::terminal_colors;
using host::terminal::TerminalColors;

// A terminal's base colour n is red where bit 0 is set, green where bit 1, blue where bit 2: the
// number of the PC colour's base, found from the red, green and blue the PC shows it in.
short terminal_base(int pc) {
    const host::view::Rgb rgb = host::view::pc_rgb(pc & 7);
    return static_cast<short>((rgb.red > 0 ? 1 : 0) | (rgb.green > 0 ? 2 : 0) | (rgb.blue > 0 ? 4 : 0));
}

TEST(Palette, MapsEveryPcColourToTheTerminalsNumbering) {
    for (int pc = 0; pc < 16; ++pc) {
        const short base = terminal_base(pc);
        const auto sixteen = terminal_colors(static_cast<std::uint8_t>(pc), 256);
        EXPECT_EQ(sixteen.foreground, pc < 8 ? base : base + 8) << pc;
        EXPECT_FALSE(sixteen.bold) << pc;
        const auto eight = terminal_colors(static_cast<std::uint8_t>(pc), 8);
        EXPECT_EQ(eight.foreground, base) << pc;
        EXPECT_EQ(eight.bold, pc >= 8) << pc;
    }
    for (int pc = 0; pc < 8; ++pc)
        EXPECT_EQ(terminal_colors(static_cast<std::uint8_t>(pc << 4), 16).background, terminal_base(pc))
            << pc;
}

TEST(Palette, TheProgramsOwnColours) {
    struct Case {
        std::uint8_t pc;
        int colors;
        TerminalColors expected;
    };
    const Case cases[] = {
        {0x07, 256, {7, 0, false, false}},    // light grey on black
        {0x2F, 256, {15, 2, false, false}},   // bright white on green
        {0xBF, 256, {15, 6, false, true}},    // the farewell: blinking bright white on cyan
        {0xBF, 16, {15, 6, false, true}},
        {0xBF, 8, {7, 6, true, true}},     // bright through bold where only eight exist
        {0xBF, 2, {-1, -1, true, true}},   // no colours at all: bold and blink remain
        {0x07, 0, {-1, -1, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminal_colors(c.pc, c.colors), c.expected) << int{c.pc} << " in " << c.colors;
}

TEST(Palette, TheGraphicsScreenIsNeverBold) {
    // A bitmap font drawn bold runs the braille dots together: with eight colours the PC's bright
    // white is the terminal's own white.
    EXPECT_EQ(host::terminal::graphics_colors(256), (TerminalColors{15, 0, false, false}));
    EXPECT_EQ(host::terminal::graphics_colors(16), (TerminalColors{15, 0, false, false}));
    EXPECT_EQ(host::terminal::graphics_colors(8), (TerminalColors{7, 0, false, false}));
    EXPECT_EQ(host::terminal::graphics_colors(0), (TerminalColors{-1, -1, false, false}));
}

}   // namespace
