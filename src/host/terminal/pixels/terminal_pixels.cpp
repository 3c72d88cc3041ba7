/*
 * Compares runs of whole picture lines and builds the escape sequence that moves the cursor.
 */
#include "host/terminal/pixels/terminal_pixels.h"

#include <cstring>

namespace host::terminal {

bool lines_differ(const view::PixelPicture::Bytes& a, const view::PixelPicture::Bytes& b, int y, int count) {
    // Lines `y` to `y + count - 1` must lie inside both pictures; a zero `count` reports no
    // difference.
    const std::size_t start = static_cast<std::size_t>(y * view::PixelPicture::kBytesPerLine);
    return std::memcmp(a.data() + start, b.data() + start,
                       static_cast<std::size_t>(count * view::PixelPicture::kBytesPerLine)) != 0;
}

std::string cursor_move(int row, int column) {
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}   // namespace host::terminal
