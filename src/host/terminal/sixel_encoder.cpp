#include "host/terminal/sixel_encoder.h"

#include <numeric>
#include <string_view>
#include <vector>

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

constexpr int kBandRows = 6;
constexpr char kNoBits = '?';   // a sixel character is '?' plus its six bits, the top row in bit 0

// The device control string with 1:1 pixels and pixels not painted left as they are; colour
// register 0 black and 1 white (RGB in percent). Raster attributes follow: the image's size.
constexpr std::string_view kStart = "\x1bP0;1;0q\"1;1;";
constexpr std::string_view kColors = "#0;2;0;0;0#1;2;100;100;100";
constexpr std::string_view kEnd = "\x1b\\";
// Sixel scrolling mode (DECSDM off): an image is drawn at the cursor. Display mode (DECSDM on): at
// the screen's top left corner, never scrolling.
constexpr std::string_view kAtCursor = "\x1b[?80l";
constexpr std::string_view kDisplayModeOn = "\x1b[?80h";
constexpr std::string_view kDisplayModeOff = "\x1b[?80l";

void append_number(std::string& out, int number) {
    out += std::to_string(number);
}

// Sixels, repeats run-length coded ("!" count character), those without bits at the end left out.
void append_sixels(std::string& out, const std::vector<char>& sixels) {
    std::size_t end = sixels.size();
    while (end > 0 && sixels[end - 1] == kNoBits) --end;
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

// One image of the pixels of `part`: each band black where the image reaches, then white where
// the picture is lit.
std::string image_of(const Bytes& now, CellSize cell, Rectangle part) {
    const int area_w = area_width(cell);
    const int area_h = area_height(cell);
    std::string out(kStart);
    append_number(out, part.width);
    out += ';';
    append_number(out, part.height);
    out += kColors;
    std::vector<char> white(static_cast<std::size_t>(part.width));
    for (int top = 0; top < part.height; top += kBandRows) {
        if (top > 0) out += '-';
        const int rows = std::min(kBandRows, part.height - top);
        out += "#0!";
        append_number(out, part.width);
        out += static_cast<char>(kNoBits + (1 << rows) - 1);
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
        if (any_white) {
            out += "$#1";
            append_sixels(out, white);
        }
    }
    out += kEnd;
    return out;
}

bool row_changed(const Bytes& before, const Bytes& now, int row) {
    for (int y = (row - 1) * machine::kCellPixels; y < row * machine::kCellPixels; ++y)
        if (line_differs(before, now, y)) return true;
    return false;
}

bool group_changed(const Bytes* before, const Bytes& now, int first_row, int rows) {
    if (before == nullptr) return true;
    for (int row = first_row; row < first_row + rows && row <= machine::kRows; ++row)
        if (row_changed(*before, now, row)) return true;
    return false;
}

void append_cursor_move(std::string& out, int row, int column) {
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
}

}   // namespace

int rows_per_group(CellSize cell) {
    return kBandRows / std::gcd(cell.height, kBandRows);
}

std::string sixel_changes(const Bytes* before, const Bytes& now, CellSize cell, AreaPlace place) {
    const int group = rows_per_group(cell);
    // Runs of changed groups, as first and last row (1-25).
    std::vector<std::pair<int, int>> runs;
    for (int first = 1; first <= machine::kRows; first += group) {
        if (!group_changed(before, now, first, group)) continue;
        const int last = std::min(first + group - 1, machine::kRows);
        if (!runs.empty() && runs.back().second == first - 1)
            runs.back().second = last;
        else
            runs.emplace_back(first, last);
    }
    if (runs.empty()) return {};

    std::string out;
    const bool reaches_last_row = place.top + runs.back().second >= place.screen_rows;
    if (reaches_last_row) {
        // From the screen's top left corner to the area's last row, in display mode.
        out += kDisplayModeOn;
        out += image_of(
            now, cell,
            {-place.left * cell.width, -place.top * cell.height,
             (place.left + machine::kColumns) * cell.width, (place.top + machine::kRows) * cell.height});
        out += kDisplayModeOff;
        return out;
    }
    out += kAtCursor;
    for (const auto& [first, last] : runs) {
        append_cursor_move(out, place.top + first, place.left + 1);
        out += image_of(now, cell,
                        {0, (first - 1) * cell.height, area_width(cell), (last - first + 1) * cell.height});
    }
    return out;
}

}   // namespace host::terminal
