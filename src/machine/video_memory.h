#pragma once
// The emulated display: 25 x 80 text cells of (code page 437 byte, colour byte) in text mode, and a
// 640 x 200 bit map with a per-cell character layer in graphics mode. Plain data with the operations
// that change it; the layout rules (wrap, line ends, zones) belong to the console above.

#include <array>
#include <cassert>
#include <cstdint>
#include <span>

namespace machine {

enum class ScreenMode : std::uint8_t { Text = 0, Graphics = 2 };

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPixelWidth = 640;
inline constexpr int kPixelHeight = 200;
inline constexpr int kCellPixels = 8;
inline constexpr std::uint8_t kDefaultColor = 0x07;   // light grey on black

// In graphics mode a cell's character 0 means "no character: show the pixels".
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t color = kDefaultColor;   // bits 0-3 foreground, 4-6 background, 7 blink
    constexpr bool operator==(const Cell&) const = default;
};

class VideoMemory {
public:
    VideoMemory();

    ScreenMode mode() const { return mode_; }
    // Switches the display: blanks it, resets colour, cursor and pen. Same mode: nothing happens.
    void set_mode(ScreenMode mode);
    // Blanks every cell in the current colour (text) or every pixel (graphics); cursor home, pen centre.
    void clear();

    // Rows and columns count from 1, as the program does.
    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // Writes a character in the current colour; in graphics mode it replaces the cell's 8 x 8 pixels.
    void write(int row, int column, std::uint8_t ch);
    // Moves rows 2-24 up one row and blanks row 24. Row 25 is outside the scrolling text area.
    void scroll_text_area();

    bool pixel(int x, int y) const { return (pixels_[pixel_byte(x, y)] >> (7 - x % 8) & 1) != 0; }
    // The 8 pixels of line `line` (0 to 7, from the top) of the cell at `row`, `column`, the
    // leftmost in bit 7: a cell is one byte of the bit map wide.
    std::uint8_t cell_line(int row, int column, int line) const {
        return pixels_[pixel_byte((column - 1) * kCellPixels, (row - 1) * kCellPixels + line)];
    }
    void set_pixel(int x, int y);

    // One text row at a time, for a display that skips the rows that did not change: its 80 cells,
    // and the 8 lines of the bit map under it, top to bottom.
    std::span<const Cell, kColumns> row_cells(int row) const {
        return std::span<const Cell, kColumns>(&cells_[index(row, 1)], kColumns);
    }
    std::span<const std::uint8_t, kCellPixels * kPixelWidth / 8> row_pixels(int row) const {
        return std::span<const std::uint8_t, kCellPixels * kPixelWidth / 8>(
            &pixels_[pixel_byte(0, (row - 1) * kCellPixels)], kCellPixels * kPixelWidth / 8);
    }

    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void move_cursor(int row, int column);
    bool cursor_visible() const { return cursor_visible_; }
    void show_cursor(bool visible);

    std::uint8_t color() const { return color_; }
    void set_color(std::uint8_t color) { color_ = color; }

    int pen_x() const { return pen_x_; }
    int pen_y() const { return pen_y_; }
    void move_pen(int x, int y) {
        pen_x_ = x;
        pen_y_ = y;
    }

    // Grows on every visible change, so a display can skip presenting an unchanged screen.
    std::uint64_t version() const { return version_; }

private:
    static std::size_t index(int row, int column) {
        assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
        return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
    }
    static std::size_t pixel_byte(int x, int y) {
        return static_cast<std::size_t>(y * kBytesPerLine + x / 8);
    }
    static constexpr int kBytesPerLine = kPixelWidth / 8;
    Cell blank() const;

    ScreenMode mode_ = ScreenMode::Text;
    std::array<Cell, kRows * kColumns> cells_{};
    std::array<std::uint8_t, kPixelWidth / 8 * kPixelHeight>
        pixels_{};   // 8 pixels a byte, leftmost in bit 7
    int cursor_row_ = 1;
    int cursor_column_ = 1;
    bool cursor_visible_ = false;
    std::uint8_t color_ = kDefaultColor;
    int pen_x_ = kPixelWidth / 2;
    int pen_y_ = kPixelHeight / 2;
    std::uint64_t version_ = 0;
};

}   // namespace machine
