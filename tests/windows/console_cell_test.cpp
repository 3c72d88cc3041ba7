// A screen cell as a console cell: the PC colour byte is the attribute less its blink bit; a
// blinking character is hidden in the "off" phase; the graphics cursor cell has its colours
// swapped; the intro's pixels are braille characters.

#include "host/windows/console_cell.h"

#include <gtest/gtest.h>

#include "machine/video_memory.h"

namespace {

using host::windows::console_cell;
using host::windows::ConsoleCell;

host::shared::CellView look(char32_t code, std::uint8_t color, bool inverted = false) {
    return {{code, false}, color, inverted};
}

TEST(ConsoleCell, TheColourByteIsTheAttributeLessItsBlink) {
    EXPECT_EQ(console_cell(look(U'A', 0x07), true), (ConsoleCell{L'A', 0x07}));
    EXPECT_EQ(console_cell(look(U'A', 0x1E), true), (ConsoleCell{L'A', 0x1E})) << "yellow on blue";
    EXPECT_EQ(console_cell(look(U'A', 0xCF), true), (ConsoleCell{L'A', 0x4F})) << "blinking white on red, on";
    EXPECT_EQ(console_cell(look(U'A', 0xCF), false), (ConsoleCell{L'A', 0x44})) << "and off";
    EXPECT_EQ(console_cell(look(U'A', 0x4F), false), (ConsoleCell{L'A', 0x4F})) << "no blink, no phase";
    EXPECT_EQ(console_cell(look(U'_', 0x0F, true), true), (ConsoleCell{L'_', 0xF0})) << "the cursor cell";
    EXPECT_EQ(console_cell(look(U'═', 0x07), true), (ConsoleCell{L'\u2550', 0x07})) << "a look-alike";
}

TEST(ConsoleCell, TheGraphicsScreensPixelsAreBraille) {
    machine::VideoMemory video;
    video.set_mode(machine::ScreenMode::Graphics);
    video.set_pixel(0, 0);   // dot 1 of the top left cell
    video.set_pixel(7, 7);   // dot 8
    const ConsoleCell cell = console_cell(host::shared::view_of(video, 1, 1, true), true);
    EXPECT_EQ(cell, (ConsoleCell{static_cast<wchar_t>(0x2800 + 0x81), 0x0F}));
    EXPECT_EQ(console_cell(host::shared::view_of(video, 1, 2, true), true), (ConsoleCell{L' ', 0x0F}));
}

}   // namespace
