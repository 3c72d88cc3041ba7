#include "host/view/pixel_picture.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "host/view/font_8x8.h"

namespace host::view {

using machine::kCellPixels;

static_assert(std::tuple_size_v<GlyphRows> == kCellPixels, "a glyph fills one cell");

PixelPicture::PixelPicture(const machine::VideoMemory& video) {
    assert(video.mode() == machine::ScreenMode::Graphics);
    // The bit map is laid out as the picture, a row of cells at a time; a cell is one byte wide,
    // and a character's glyph rows are OR-ed into its 8 lines.
    for (int row = 1; row <= machine::kRows; ++row) {
        const auto lines = video.row_pixels(row);
        std::copy(lines.begin(), lines.end(), bytes_.begin() + byte_index(0, (row - 1) * kCellPixels));
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = video.cell(row, column).ch;
            if (ch == 0) continue;
            const GlyphRows& glyph = font_glyph(ch);
            for (int y = 0; y < kCellPixels; ++y)
                bytes_[byte_index((column - 1) * kCellPixels, (row - 1) * kCellPixels + y)] |=
                    glyph[static_cast<std::size_t>(y)];
        }
    }

    if (video.cursor_visible()) {
        for (int y = 0; y < kCellPixels; ++y)
            bytes_[byte_index((video.cursor_column() - 1) * kCellPixels,
                              (video.cursor_row() - 1) * kCellPixels + y)] ^= 0xFF;
    }
}

}   // namespace host::view
