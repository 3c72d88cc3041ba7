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

// The device control strings with 1:1 pixels: the sixels' clear bits painted in colour register 0
// (the background), or left as they are. Colour register 0 black and 1 white (RGB in percent).
// Raster attributes follow: the image's size.
constexpr std::string_view kStartOpaque = "\x1bP0;2;0q\"1;1;";
constexpr std::string_view kStartTransparent = "\x1bP0;1;0q\"1;1;";
constexpr std::string_view kColors = "#0;2;0;0;0#1;2;100;100;100";
constexpr std::string_view kEnd = "\x1b\\";
// Sixel scrolling mode (DECSDM off): an image is drawn at the cursor. Display mode (DECSDM on): at
// the screen's top left corner, never scrolling.
constexpr std::string_view kAtCursor = "\x1b[?80l";
constexpr std::string_view kDisplayModeOn = "\x1b[?80h";
constexpr std::size_t kCursorMoveBytes = 8;   // what placing an image costs, about

void append_number(std::string& out, int number) {
    out += std::to_string(number);
}

// Sixels, repeats run-length coded ("!" count character); with `trim`, those without bits at the
// end left out.
void append_sixels(std::string& out, const std::vector<char>& sixels, bool trim) {
    std::size_t end = sixels.size();
    while (trim && end > 0 && sixels[end - 1] == kNoBits) --end;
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

// One image of the pixels of `part`, opaque. Where the image is whole sixel bands high, or where
// what is below it is off the screen (`bottom_of_screen`), each band is one pass of white sixels
// where the picture is lit, every sixel of it written, its clear bits painting the rest black.
// Otherwise (a clear bit of the last band would paint below the image, over the cells there) each
// band is painted black where the image reaches, then white where the picture is lit, the sixels'
// clear bits left as they are.
std::string image_of(const Bytes& now, CellSize cell, Rectangle part, bool bottom_of_screen) {
    const int area_w = area_width(cell);
    const int area_h = area_height(cell);
    const bool one_pass = bottom_of_screen || part.height % kBandRows == 0;
    std::string out(one_pass ? kStartOpaque : kStartTransparent);
    append_number(out, part.width);
    out += ';';
    append_number(out, part.height);
    out += kColors;
    if (one_pass) out += "#1";
    std::vector<char> white(static_cast<std::size_t>(part.width));
    for (int top = 0; top < part.height; top += kBandRows) {
        if (top > 0) out += '-';
        const int rows = std::min(kBandRows, part.height - top);
        bool any_white = false;
        for (int i = 0; i < part.width; ++i) {
            const int x = part.x + i;
            std::uint8_t lit = 0;
            if (x >= 0 && x < area_w) {
                const int column = picture_x(x, cell);
                for (int r = 0; r < rows; ++r) {
                    const int y = part.y + top + r;
                    if (y >= 0 && y < area_h && picture_lit(now, column, picture_y(y, cell)))
                        lit |= static_cast<std::uint8_t>(1 << r);
                }
            }
            white[static_cast<std::size_t>(i)] = static_cast<char>(kNoBits + lit);
            any_white = any_white || lit != 0;
        }
        if (one_pass) {
            append_sixels(out, white, false);
            continue;
        }
        out += "#0!";
        append_number(out, part.width);
        out += static_cast<char>(kNoBits + (1 << rows) - 1);
        if (any_white) {
            out += "$#1";
            append_sixels(out, white, true);
        }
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

std::string sixel_changes(const Bytes* before, const Bytes& now, CellSize cell, AreaPlace place) {
    const auto part_of = [&](const CellRectangle& cells) {
        return Rectangle{(cells.first_column - 1) * cell.width, (cells.first_row - 1) * cell.height,
                         (cells.last_column - cells.first_column + 1) * cell.width,
                         (cells.last_row - cells.first_row + 1) * cell.height};
    };
    std::map<CellRectangle, std::string> images;   // each made once, to judge the joins and to send
    const auto image = [&](const CellRectangle& cells) -> const std::string& {
        auto found = images.find(cells);
        if (found == images.end())
            found = images.emplace(cells, image_of(now, cell, part_of(cells), false)).first;
        return found->second;
    };
    const std::vector<CellRectangle> changed = changed_cells(
        before, now, [&](const CellRectangle& cells) { return image(cells).size() + kCursorMoveBytes; });
    if (changed.empty()) return {};

    // The rectangles that reach the screen's last row are drawn as one image from its top left
    // corner, as far right as the rightmost of them; the rectangles inside it need no image of
    // their own.
    int right = 0;   // that image's right edge, in cells from the screen's left
    for (const CellRectangle& cells : changed)
        if (place.top + cells.last_row >= place.screen_rows)
            right = std::max(right, place.left + cells.last_column);
    std::string out;
    if (right > 0) {
        out += kDisplayModeOn;
        out += image_of(now, cell,
                        {-place.left * cell.width, -place.top * cell.height, right * cell.width,
                         (place.top + machine::kRows) * cell.height},
                        true);
    }
    out += kAtCursor;
    for (const CellRectangle& cells : changed) {
        if (place.left + cells.last_column <= right) continue;
        append_cursor_move(out, place.top + cells.first_row, place.left + cells.first_column);
        out += image(cells);
    }
    return out;
}

}   // namespace host::terminal
