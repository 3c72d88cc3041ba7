/*
 * Squeezes a picture by copying whole lines, then rebuilds a graphics screen from the result,
 * pixels first and characters after. Both take their source from whole_line(), which keeps them
 * aligned.
 */
#include "host/terminal/pixels/squeezed_screen.h"

#include <algorithm>
#include <cstddef>

namespace host::terminal {

namespace {

constexpr std::size_t kLineBytes = view::PixelPicture::kBytesPerLine;

}   // namespace

view::PixelPicture::Bytes squeezed_picture(const view::PixelPicture::Bytes& picture) {
    // Zeroed, so the lines past kSqueezedLines, the last row of cells, stay dark.
    view::PixelPicture::Bytes out{};
    for (int line = 0; line < kSqueezedLines; ++line) {
        const auto from = picture.begin() + static_cast<std::ptrdiff_t>(whole_line(line) * kLineBytes);
        std::copy(from, from + kLineBytes, out.begin() + static_cast<std::ptrdiff_t>(line * kLineBytes));
    }
    return out;
}

machine::VideoMemory squeezed_screen(const machine::VideoMemory& video) {
    const view::PixelPicture::Bytes picture = squeezed_picture(view::PixelPicture(video).bytes());
    machine::VideoMemory out;
    out.set_mode(machine::ScreenMode::Graphics);
    for (int line = 0; line < kSqueezedLines; ++line)
        for (std::size_t at = 0; at < kLineBytes; ++at)
            if (const std::uint8_t eight = picture[static_cast<std::size_t>(line) * kLineBytes + at])
                for (int bit = 0; bit < 8; ++bit)
                    if ((eight >> (7 - bit) & 1) != 0) out.set_pixel(static_cast<int>(at) * 8 + bit, line);
    // A character stays one, in the row its cell's middle line falls on.
    for (int row = 1; row < machine::kRows; ++row) {
        const int whole_row =
            whole_line((row - 1) * machine::kCellPixels + machine::kCellPixels / 2) / machine::kCellPixels +
            1;
        for (int column = 1; column <= machine::kColumns; ++column)
            if (const std::uint8_t ch = video.cell(whole_row, column).ch; ch != 0) out.write(row, column, ch);
    }
    return out;
}

}   // namespace host::terminal
