#pragma once
// How a graphics-mode cell of 8 x 8 pixels looks in one character of a terminal: a braille pattern
// of 2 x 4 dots, each dot standing for a block of 4 x 2 pixels and lit when any of them is lit.

#include <cstdint>

#include "machine/video_memory.h"

namespace host::shared {

// The dots of the cell at `row`, `column` (counting from 1) as the braille bit mask: bit 0 is dot 1
// (left column, top), bits 0-2 and 6 run down the left column, bits 3-5 and 7 down the right one.
std::uint8_t braille_dots(const machine::VideoMemory& video, int row, int column);

// U+2800 (no dot) to U+28FF (all eight).
constexpr char32_t braille_char(std::uint8_t dots) {
    return 0x2800 + dots;
}

// For a terminal without braille: a plain character that is about as dark as the dots.
char ascii_shade(std::uint8_t dots);

}   // namespace host::shared
