/*
 * Reduces a cell's pixels to a pattern of two by four dots, and a pattern to one ASCII character
 * by how many dots are lit.
 */
#include "host/terminal/braille.h"

#include <bit>

namespace host::terminal {

namespace {

// The braille bit of the dot in block column `x` (0, 1) and block row `y` (0 to 3).
constexpr std::uint8_t kDotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
constexpr int kBlockWidth = machine::kCellPixels / 2;
constexpr int kBlockHeight = machine::kCellPixels / 4;

}   // namespace

std::uint8_t braille_dots(const machine::VideoMemory& video, int row, int column) {
    // Rows and columns count from 1, pixels from 0.
    const int left = (column - 1) * machine::kCellPixels;
    const int top = (row - 1) * machine::kCellPixels;
    std::uint8_t dots = 0;
    // One lit pixel is enough to light its whole block's dot.
    for (int y = 0; y < machine::kCellPixels; ++y)
        for (int x = 0; x < machine::kCellPixels; ++x)
            if (video.pixel(left + x, top + y)) dots |= kDotBit[x / kBlockWidth][y / kBlockHeight];
    return dots;
}

char ascii_shade(std::uint8_t dots) {
    // Only the number of dots matters, not their place: 1 or 2 give a point, 3 to 5 a plus, 6 to 8
    // a hash.
    const int lit = std::popcount(dots);
    if (lit == 0) return ' ';
    if (lit <= 2) return '.';
    if (lit <= 5) return '+';
    return '#';
}

}   // namespace host::terminal
