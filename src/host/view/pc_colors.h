#pragma once
// The sixteen colours of the PC's colour display as red, green and blue, by colour number: the eight
// base colours (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey), then
// their bright forms (8 dark grey to 15 white), for a back end that draws them itself.

#include <cstdint>

namespace host::view {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// `color`: 0 to 15; higher bits are ignored.
Rgb pc_rgb(int color);

// A cell's colour byte: bits 0-3 the foreground colour (8-15 the bright ones), 4-6 the background
// (a base colour), bit 7 blinking.
struct CellColors {
    int foreground = 0;
    int background = 0;
    bool blink = false;
    constexpr bool operator==(const CellColors&) const = default;
};

constexpr CellColors cell_colors(std::uint8_t color) {
    return {color & 0x0F, (color >> 4) & 0x07, (color & 0x80) != 0};
}

// The colour byte of the graphics screen, which is white on black.
inline constexpr std::uint8_t kGraphicsColor = 0x0F;

}   // namespace host::view
