#include "host/terminal/sixel_encoder.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "host/terminal/changed_cells.h"

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr int kBandRows = 6;
constexpr char kNoBits = '?';   // a sixel character is '?' plus its six bits, the top row in bit 0

// The device control string with 1:1 pixels, the sixels' clear bits painted in colour register 0
// (the background); raster attributes follow: the image's size. Colour register 0 black and 1
// white (RGB in percent), and white selected.
constexpr std::string_view kStart = "\x1bP0;2;0q\"1;1;";
constexpr std::string_view kColors = "#0;2;0;0;0#1;2;100;100;100#1";
constexpr std::string_view kEnd = "\x1b\\";
// Sixel scrolling mode (DECSDM off): an image is drawn at the cursor. Display mode (DECSDM on): at
// the screen's top left corner, never scrolling.
constexpr std::string_view kAtCursor = "\x1b[?80l";
constexpr std::string_view kDisplayModeOn = "\x1b[?80h";
// The cursor left right of an image, on its last text row (mode 8452), or below it.
constexpr std::string_view kCursorRightOn = "\x1b[?8452h";
constexpr std::string_view kCursorRightOff = "\x1b[?8452l";
constexpr std::size_t kCursorMoveBytes = 8;   // what placing an image costs, about

void append_number(std::string& out, int number) {
    out += std::to_string(number);
}

// Sixels, repeats run-length coded ("!" count character).
void append_sixels(std::string& out, const std::vector<char>& sixels) {
    const std::size_t end = sixels.size();
    for (std::size_t i = 0; i < end;) {
        std::size_t run = 1;
        while (i + run < end && sixels[i + run] == sixels[i]) ++run;
        if (run > 3) {
            out += '!';
            append_number(out, static_cast<int>(run));
            out += sixels[i];
        } else {
            out.append(run, sixels[i]);
        }
        i += run;
    }
}

// A rectangle of the screen's pixels, `x` and `y` from the area's top left corner (negative: left
// of or above the area, where the cells are blank).
struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One image of the pixels of `part`, opaque, in one pass: each band of white sixels where the
// picture is lit, every sixel of it written, its clear bits painting the rest black. The raster is
// the image's height: the last band's rows below it are not painted (the terminal ends the image
// there), so an image of any height paints only its own cells.
std::string image_of(const Bytes& now, CellSize cell, Rectangle part) {
    const int area_w = area_width(cell);
    const int area_h = area_height(cell);
    std::string out(kStart);
    append_number(out, part.width);
    out += ';';
    append_number(out, part.height);
    out += kColors;
    // Where in a line of the picture each of the image's columns is: its byte and its bit there;
    // columns off the area get no bit.
    std::vector<std::uint16_t> byte_of(static_cast<std::size_t>(part.width));
    std::vector<std::uint8_t> bit_of(static_cast<std::size_t>(part.width));
    for (int i = 0; i < part.width; ++i) {
        const int x = part.x + i;
        if (x < 0 || x >= area_w) continue;
        const int column = picture_x(x, cell);
        byte_of[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(column / 8);
        bit_of[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 >> column % 8);
    }
    std::vector<std::uint8_t> lit(static_cast<std::size_t>(part.width));
    std::vector<char> white(static_cast<std::size_t>(part.width));
    for (int top = 0; top < part.height; top += kBandRows) {
        if (top > 0) out += '-';
        const int rows = std::min(kBandRows, part.height - top);
        std::fill(lit.begin(), lit.end(), std::uint8_t{0});
        for (int r = 0; r < rows; ++r) {
            const int y = part.y + top + r;
            if (y < 0 || y >= area_h) continue;
            const std::uint8_t* line =
                now.data() + static_cast<std::size_t>(picture_y(y, cell) * view::PixelPicture::kBytesPerLine);
            const auto bit = static_cast<std::uint8_t>(1 << r);
            for (std::size_t i = 0; i < lit.size(); ++i)
                if ((line[byte_of[i]] & bit_of[i]) != 0) lit[i] |= bit;
        }
        for (std::size_t i = 0; i < lit.size(); ++i) white[i] = static_cast<char>(kNoBits + lit[i]);
        append_sixels(out, white);
    }
    out += kEnd;
    return out;
}

void append_cursor_move(std::string& out, int row, int column) {
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
}

}   // namespace

std::string sixel_changes(const Bytes* before, const Bytes& now, CellSize cell, AreaPlace place,
                          CursorRight cursor_right) {
    const auto part_of = [&](const CellRectangle& cells) {
        return Rectangle{(cells.first_column - 1) * cell.width, (cells.first_row - 1) * cell.height,
                         (cells.last_column - cells.first_column + 1) * cell.width,
                         (cells.last_row - cells.first_row + 1) * cell.height};
    };
    std::map<CellRectangle, std::string> images;   // each made once, to judge the joins and to send
    const auto image = [&](const CellRectangle& cells) -> const std::string& {
        auto found = images.find(cells);
        if (found == images.end())
            found = images.emplace(cells, image_of(now, cell, part_of(cells))).first;
        return found->second;
    };
    const std::vector<CellRectangle> changed = changed_cells(
        before, now, [&](const CellRectangle& cells) { return image(cells).size() + kCursorMoveBytes; });
    if (changed.empty()) return {};
    const auto on_last_row = [&](const CellRectangle& cells) {
        return place.top + cells.last_row >= place.screen_rows;
    };

    std::string out;
    int right = 0;   // the corner image's right edge, in cells from the screen's left
    if (cursor_right == CursorRight::Unavailable) {
        // The rectangles that reach the screen's last row are drawn as one image from its top left
        // corner, as far right as the rightmost of them; the rectangles inside it need no image of
        // their own.
        for (const CellRectangle& cells : changed)
            if (on_last_row(cells)) right = std::max(right, place.left + cells.last_column);
        if (right > 0) {
            out += kDisplayModeOn;
            out += image_of(now, cell,
                            {-place.left * cell.width, -place.top * cell.height, right * cell.width,
                             (place.top + machine::kRows) * cell.height});
        }
    }
    out += kAtCursor;
    const auto draw = [&](const CellRectangle& cells) {
        append_cursor_move(out, place.top + cells.first_row, place.left + cells.first_column);
        out += image(cells);
    };
    bool last_row_left = false;   // a rectangle on the last row waits for the cursor mode
    for (const CellRectangle& cells : changed) {
        if (place.left + cells.last_column <= right) continue;
        if (cursor_right != CursorRight::Unavailable && on_last_row(cells))
            last_row_left = true;
        else
            draw(cells);
    }
    if (!last_row_left) return out;
    // Each of those images is whole text rows high: the cursor stays on its last row, the screen's.
    if (cursor_right == CursorRight::Off) out += kCursorRightOn;
    for (const CellRectangle& cells : changed)
        if (on_last_row(cells)) draw(cells);
    if (cursor_right == CursorRight::Off) out += kCursorRightOff;
    return out;
}

}   // namespace host::terminal
