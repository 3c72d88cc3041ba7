#pragma once
// The graphics screen in the terminal's own pixels: each 8 x 8 cell of the 640 x 200 picture is
// drawn onto one character cell of the 80 x 25 area, every terminal pixel showing the nearest pixel
// of the picture, so that the characters drawn into the picture line up with the cells and the
// PC's aspect is the cell's. Pure: what the terminal is and where the area is are the caller's.

#include <cstddef>
#include <string>

#include "host/shared/cell_size.h"
#include "host/view/pixel_picture.h"
#include "machine/video_memory.h"

namespace host::terminal {

// The picture's column (0-639) that the area's pixel column `x` shows.
constexpr int picture_x(int x, shared::CellSize cell) {
    return x / cell.width * machine::kCellPixels + x % cell.width * machine::kCellPixels / cell.width;
}
// The picture's line (0-199) that the area's pixel row `y` shows.
constexpr int picture_y(int y, shared::CellSize cell) {
    return y / cell.height * machine::kCellPixels + y % cell.height * machine::kCellPixels / cell.height;
}

// The area's size in the terminal's pixels.
constexpr int area_width(shared::CellSize cell) {
    return machine::kColumns * cell.width;
}
constexpr int area_height(shared::CellSize cell) {
    return machine::kRows * cell.height;
}

// The byte of the picture that holds pixel (`x`, `y`), and that pixel's bit in it.
inline bool picture_lit(const view::PixelPicture::Bytes& bytes, int x, int y) {
    return (bytes[static_cast<std::size_t>(y * view::PixelPicture::kBytesPerLine + x / 8)] >> (7 - x % 8) &
            1) != 0;
}

// Whether the `count` lines of the two pictures from line `y` differ.
bool lines_differ(const view::PixelPicture::Bytes& a, const view::PixelPicture::Bytes& b, int y, int count);

// The cursor's move to `row`, `column` (counting from 1), where an image is placed.
std::string cursor_move(int row, int column);

}   // namespace host::terminal
