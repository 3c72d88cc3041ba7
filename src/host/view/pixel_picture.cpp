#include "host/view/pixel_picture.h"

#include <array>
#include <cassert>

#include "host/view/font_8x8.h"

namespace host::view {

using machine::kCellPixels;

static_assert(std::tuple_size_v<GlyphRows> == kCellPixels, "a glyph fills one cell");

PixelPicture::PixelPicture(const machine::VideoMemory& video) {
    assert(video.mode() == machine::ScreenMode::Graphics);
    for (int y = 0; y < machine::kPixelHeight; ++y)
        for (int x = 0; x < machine::kPixelWidth; ++x)
            if (video.pixel(x, y)) bytes_[byte_index(x, y)] |= static_cast<std::uint8_t>(0x80 >> x % 8);

    // A cell is one byte wide: its glyph row is OR-ed into one byte of each of its 8 lines.
    for (int row = 1; row <= machine::kRows; ++row) {
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = video.cell(row, column).ch;
            if (ch == 0) continue;
            const GlyphRows& glyph = font_glyph(ch);
            for (int y = 0; y < kCellPixels; ++y)
                bytes_[byte_index((column - 1) * kCellPixels, (row - 1) * kCellPixels + y)] |= glyph[y];
        }
    }

    if (video.cursor_visible()) {
        for (int y = 0; y < kCellPixels; ++y)
            bytes_[byte_index((video.cursor_column() - 1) * kCellPixels,
                              (video.cursor_row() - 1) * kCellPixels + y)] ^= 0xFF;
    }
}

}   // namespace host::view
