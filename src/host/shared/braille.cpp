/*
 * Reduces a cell's eight pixel lines to a mask of eight dots, and grades such a mask by its number
 * of lit dots where braille cannot be shown.
 */
#include "host/shared/braille.h"

#include <bit>

namespace host::shared {

namespace {

// The braille bits of the left and the right dot of each block row (0 to 3).
constexpr std::uint8_t kLeftDot[4] = {0x01, 0x02, 0x04, 0x40};
constexpr std::uint8_t kRightDot[4] = {0x08, 0x10, 0x20, 0x80};
constexpr int kBlockHeight = machine::kCellPixels / 4;
static_assert(machine::kCellPixels == 8, "a cell line is one byte: its left block is the high nibble");

}   // namespace

std::uint8_t braille_dots(const machine::VideoMemory& video, int row, int column) {
    std::uint8_t dots = 0;
    for (int line = 0; line < machine::kCellPixels; ++line) {
        const std::uint8_t pixels = video.cell_line(row, column, line);
        if ((pixels & 0xF0) != 0) dots |= kLeftDot[line / kBlockHeight];
        if ((pixels & 0x0F) != 0) dots |= kRightDot[line / kBlockHeight];
    }
    return dots;
}

char ascii_shade(std::uint8_t dots) {
    const int lit = std::popcount(dots);
    if (lit == 0) return ' ';
    if (lit <= 2) return '.';
    if (lit <= 5) return '+';
    return '#';
}

}   // namespace host::shared
