/*
 * Compares a single pixel line of two pictures, byte by byte.
 */
#include "host/terminal/terminal_pixels.h"

#include <cstring>

namespace host::terminal {

bool line_differs(const view::PixelPicture::Bytes& a, const view::PixelPicture::Bytes& b, int y) {
    const std::size_t start = static_cast<std::size_t>(y * view::PixelPicture::kBytesPerLine);
    return std::memcmp(a.data() + start, b.data() + start, view::PixelPicture::kBytesPerLine) != 0;
}

}   // namespace host::terminal
