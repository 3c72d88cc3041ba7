#include "host/view/pixel_picture.h"

#include <array>
#include <cassert>

#include "host/view/font_8x8.h"

namespace host::view {

using machine::kCellPixels;

static_assert(std::tuple_size_v<GlyphRows> == kCellPixels, "a glyph fills one cell");

PixelPicture::PixelPicture(const machine::VideoMemory& video) {
    assert(video.mode() == machine::ScreenMode::Graphics);
    // A cell is one byte wide, in the bit map as in the picture: its 8 lines are copied, and its
    // glyph's rows OR-ed into them.
    for (int row = 1; row <= machine::kRows; ++row) {
        for (int column = 1; column <= machine::kColumns; ++column) {
            const std::uint8_t ch = video.cell(row, column).ch;
            const GlyphRows* glyph = ch == 0 ? nullptr : &font_glyph(ch);
            for (int y = 0; y < kCellPixels; ++y) {
                std::uint8_t& byte =
                    bytes_[byte_index((column - 1) * kCellPixels, (row - 1) * kCellPixels + y)];
                byte = video.cell_line(row, column, y);
                if (glyph != nullptr) byte |= (*glyph)[static_cast<std::size_t>(y)];
            }
        }
    }

    if (video.cursor_visible()) {
        for (int y = 0; y < kCellPixels; ++y)
            bytes_[byte_index((video.cursor_column() - 1) * kCellPixels,
                              (video.cursor_row() - 1) * kCellPixels + y)] ^= 0xFF;
    }
}

}   // namespace host::view
