/*
 * Keeps characters and pixels in step: clearing, writing in graphics mode and scrolling change
 * both layers. Changes to what is shown raise the version. Callers count rows and columns from 1,
 * pixels from 0.
 */
#include "machine/video_memory.h"

#include <algorithm>
#include <cassert>

namespace machine {

VideoMemory::VideoMemory() {
    clear();
}

Cell VideoMemory::blank() const {
    if (mode_ == ScreenMode::Graphics) return Cell{0, kDefaultColor};
    return Cell{' ', color_};
}

void VideoMemory::set_mode(ScreenMode mode) {
    if (mode == mode_) return;
    // Mode and colour are set before clear(), because blank() builds its cell from them.
    mode_ = mode;
    color_ = kDefaultColor;
    clear();
}

void VideoMemory::clear() {
    cells_.fill(blank());
    pixels_.fill(0);
    cursor_row_ = 1;
    cursor_column_ = 1;
    pen_x_ = kPixelWidth / 2;
    pen_y_ = kPixelHeight / 2;
    ++version_;
}

void VideoMemory::write(int row, int column, std::uint8_t ch) {
    cells_[index(row, column)] = Cell{ch, mode_ == ScreenMode::Graphics ? kDefaultColor : color_};
    if (mode_ == ScreenMode::Graphics) {
        for (int y = (row - 1) * kCellPixels; y < row * kCellPixels; ++y)
            pixels_[pixel_byte((column - 1) * kCellPixels, y)] = 0;
    }
    ++version_;
}

void VideoMemory::scroll_text_area() {
    constexpr int kLastRow = kRows - 1;
    // The ranges overlap, but a forward copy works because the destination starts before the
    // source.
    std::copy(cells_.begin() + kColumns, cells_.begin() + kLastRow * kColumns, cells_.begin());
    std::fill(cells_.begin() + (kLastRow - 1) * kColumns, cells_.begin() + kLastRow * kColumns, blank());
    constexpr int kRowBytes = kBytesPerLine * kCellPixels;
    std::copy(pixels_.begin() + kRowBytes, pixels_.begin() + kLastRow * kRowBytes, pixels_.begin());
    std::fill(pixels_.begin() + (kLastRow - 1) * kRowBytes, pixels_.begin() + kLastRow * kRowBytes,
              std::uint8_t{0});
    ++version_;
}

void VideoMemory::set_pixel(int x, int y) {
    assert(x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight);
    // x = 10 gives byte 1 of the line and mask 0x20; OR keeps the neighbouring pixels.
    pixels_[pixel_byte(x, y)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    ++version_;
}

void VideoMemory::move_cursor(int row, int column) {
    assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
    cursor_row_ = row;
    cursor_column_ = column;
    // Moving a hidden cursor changes nothing on screen.
    if (cursor_visible_) ++version_;
}

void VideoMemory::show_cursor(bool visible) {
    if (visible == cursor_visible_) return;
    cursor_visible_ = visible;
    ++version_;
}

}   // namespace machine
