#include "host/terminal/pixels/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/terminal/pixels/changed_cells.h"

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
// An image without raster attributes, 1:1 pixels, painting only the sixels' set bits; the two
// colour registers defined, black selected.
constexpr std::string_view kStartUnsized = "\x1bP9;1q#0;2;0;0;0#1;2;100;100;100#0";
constexpr std::string_view kThenWhite = "$#1";   // back to the band's first column, in white
// Sixel scrolling mode (DECSDM off): an image is drawn at the cursor. Display mode (DECSDM on): at
// the screen's top left corner, never scrolling.
constexpr std::string_view kAtCursor = "\x1b[?80l";
constexpr std::string_view kDisplayModeOn = "\x1b[?80h";
// The cursor left right of an image, on its last text row (mode 8452), or below it.
constexpr std::string_view kCursorRightOn = "\x1b[?8452h";
constexpr std::string_view kCursorRightOff = "\x1b[?8452l";
constexpr std::size_t kCursorMoveBytes = 8;   // what placing an image costs, about

// Where an image's text goes: into a string, or only counted, to weigh rectangles against each
// other without making their text.
class Text {
public:
    void add(char c) { out_ += c; }
    void add(std::string_view text) { out_ += text; }
    void add(std::size_t count, char c) { out_.append(count, c); }
    std::string& text() { return out_; }

private:
    std::string out_;
};
class Count {
public:
    void add(char) { ++bytes_; }
    void add(std::string_view text) { bytes_ += text.size(); }
    void add(std::size_t count, char) { bytes_ += count; }
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

template <class Out>
void add_number(Out& out, int number) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// `count` sixels of the bits `bits`, a run of more than three written as a repeat ("!" count
// character).
template <class Out>
void add_run(Out& out, std::size_t count, std::uint8_t bits) {
    const char sixel = static_cast<char>(kNoBits + bits);
    if (count > 3) {
        out.add('!');
        add_number(out, static_cast<int>(count));
        out.add(sixel);
    } else {
        out.add(count, sixel);
    }
}

// The eight pixels of a byte of the picture as eight lanes of a word, the leftmost pixel in the
// lowest lane, each lane 1 where the pixel is lit.
constexpr std::array<std::uint64_t, 256> kLanes = [] {
    std::array<std::uint64_t, 256> lanes{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned k = 0; k < 8; ++k)
            if ((byte & 0x80u >> k) != 0) lanes[byte] |= std::uint64_t{1} << (8 * k);
    return lanes;
}();

// A rectangle of the screen's pixels, `x` and `y` from the area's top left corner (negative: left
// of or above the area, where the cells are blank).
struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An image's columns by the byte of a picture line they show, in runs (a cell's columns show one
// byte), and the lane of that byte each shows; columns off the area are in no run.
struct Columns {
    struct Run {
        int byte = 0;
        int first = 0;
        int end = 0;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> lane_of;
};

Columns columns_of(shared::CellSize cell, int x, int width) {
    Columns columns;
    columns.lane_of.resize(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        if (x + i < 0 || x + i >= area_width(cell)) continue;
        const int column = picture_x(x + i, cell);
        columns.lane_of[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(column % 8 * 8);
        if (columns.runs.empty() || columns.runs.back().byte != column / 8 || columns.runs.back().end != i)
            columns.runs.push_back({column / 8, i, i});
        ++columns.runs.back().end;
    }
    return columns;
}

// The sixels of the band of `rows` pixel rows from `y` (from the area's top), set where the
// picture is lit (`flip` 0) or where it is not (`flip` all the band's bits), every sixel written,
// repeats run-length coded. `lit` is room for each column's bits.
template <class Out>
void add_band(Out& out, const Bytes& now, shared::CellSize cell, const Columns& columns, int y, int rows,
              std::vector<std::uint8_t>& lit, std::uint8_t flip = 0) {
    std::array<const std::uint8_t*, kBandRows> lines{};   // the band's picture lines, on the area
    for (int r = 0; r < rows; ++r)
        if (y + r >= 0 && y + r < area_height(cell))
            lines[static_cast<std::size_t>(r)] =
                now.data() +
                static_cast<std::size_t>(picture_y(y + r, cell) * view::PixelPicture::kBytesPerLine);
    lit.assign(columns.lane_of.size(), 0);
    bool any_lit = false;
    for (const Columns::Run& run : columns.runs) {
        // The band's rows of the byte's eight pixels, as eight lanes of sixel bits.
        std::uint64_t lanes = 0;
        for (int r = 0; r < rows; ++r)
            if (const std::uint8_t* line = lines[static_cast<std::size_t>(r)]; line != nullptr)
                lanes |= kLanes[line[run.byte]] << r;
        if (lanes == 0) continue;
        any_lit = true;
        for (int i = run.first; i < run.end; ++i) {
            const auto at = static_cast<std::size_t>(i);
            lit[at] = static_cast<std::uint8_t>(lanes >> columns.lane_of[at]);
        }
    }
    if (!any_lit) {
        add_run(out, lit.size(), flip);
        return;
    }
    for (std::size_t i = 0; i < lit.size();) {
        std::size_t run = 1;
        while (i + run < lit.size() && lit[i + run] == lit[i]) ++run;
        add_run(out, run, static_cast<std::uint8_t>(lit[i] ^ flip));
        i += run;
    }
}

template <class Out>
void add_header(Out& out, Rectangle part) {
    out.add(kStart);
    add_number(out, part.width);
    out.add(';');
    add_number(out, part.height);
    out.add(kColors);
}

// The rows of the band from `top` of an image of `height` rows that are sent: those inside the
// image; where the terminal paints the last band whole, all six, the rows below the image carrying
// what the cells below show.
int band_rows(int top, int height, bool whole_bands) {
    return whole_bands ? kBandRows : std::min(kBandRows, height - top);
}

// The image of the pixels of `part`, opaque, in one pass: each band of white sixels where the
// picture is lit, its clear bits painting the rest black. The raster is the image's height, so
// that an image paints only the picture.
void add_image(Text& out, const Bytes& now, shared::CellSize cell, Rectangle part, bool whole_bands) {
    add_header(out, part);
    const Columns columns = columns_of(cell, part.x, part.width);
    std::vector<std::uint8_t> lit;
    for (int top = 0; top < part.height; top += kBandRows) {
        if (top > 0) out.add('-');
        add_band(out, now, cell, columns, part.y + top, band_rows(top, part.height, whole_bands), lit);
    }
    out.add(kEnd);
}

// The band of `row`'s pixels from `top`, a multiple of the band's height, as an image drawn at the
// cursor on the row's first pixel row: empty bands down to it, so that xterm sees no image
// reaching its last row until the band, and no raster (which would count as reaching it). Without
// a raster, the clear bits paint nothing: the band is painted black where the picture is not lit,
// then white where it is.
void add_band_image(Text& out, const Bytes& now, shared::CellSize cell, Rectangle row, int top) {
    out.add(kStartUnsized);
    out.add(static_cast<std::size_t>(top / kBandRows), '-');
    const Columns columns = columns_of(cell, row.x, row.width);
    const int rows = std::min(kBandRows, row.height - top);
    std::vector<std::uint8_t> lit;
    add_band(out, now, cell, columns, row.y + top, rows, lit, static_cast<std::uint8_t>((1u << rows) - 1));
    out.add(kThenWhite);
    add_band(out, now, cell, columns, row.y + top, rows, lit);
    out.add(kEnd);
}

// What add_image() writes, in bytes. The rectangles weighed against each other grow a row at a
// time and share most of their bands, so each band is counted once.
class ImageSizes {
public:
    ImageSizes(const Bytes& now, shared::CellSize cell, bool whole_bands)
        : now_(now), cell_(cell), whole_bands_(whole_bands) {}

    std::size_t operator()(Rectangle part) {
        Count count;
        add_header(count, part);
        std::size_t bytes = count.bytes() + kEnd.size();
        const auto found = columns_.try_emplace({part.x, part.width}).first;
        if (found->second.lane_of.empty()) found->second = columns_of(cell_, part.x, part.width);
        for (int top = 0; top < part.height; top += kBandRows) {
            const int rows = band_rows(top, part.height, whole_bands_);
            const std::uint64_t key = band_key(part.x, part.width, part.y + top, rows);
            auto band = bands_.find(key);
            if (band == bands_.end()) {
                Count sixels;
                add_band(sixels, now_, cell_, found->second, part.y + top, rows, lit_);
                band = bands_.emplace(key, sixels.bytes()).first;
            }
            bytes += band->second + (top > 0 ? 1 : 0);
        }
        return bytes;
    }

private:
    static std::uint64_t band_key(int x, int width, int y, int rows) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)) << 48 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(width)) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(y)) << 16 |
               static_cast<std::uint64_t>(rows);
    }

    const Bytes& now_;
    shared::CellSize cell_;
    bool whole_bands_;
    std::map<std::pair<int, int>, Columns> columns_;   // by x and width
    std::unordered_map<std::uint64_t, std::size_t> bands_;
    std::vector<std::uint8_t> lit_;
};

}   // namespace

std::string sixel_changes(const Bytes* before, const Bytes& now, shared::CellSize cell, AreaPlace place,
                          shared::CursorRight cursor_right, shared::SixelBands bands) {
    const bool whole_bands = bands == shared::SixelBands::PaintedWhole;
    const bool last_row_in_bands = bands == shared::SixelBands::LastRowOneByOne;
    const auto part_of = [&](const CellRectangle& cells) {
        return Rectangle{(cells.first_column - 1) * cell.width, (cells.first_row - 1) * cell.height,
                         (cells.last_column - cells.first_column + 1) * cell.width,
                         (cells.last_row - cells.first_row + 1) * cell.height};
    };
    ImageSizes size_of(now, cell, whole_bands);
    std::vector<CellRectangle> changed = changed_cells(
        before, now, [&](const CellRectangle& cells) { return size_of(part_of(cells)) + kCursorMoveBytes; });
    std::erase_if(changed, [&](CellRectangle& cells) {
        cells.last_row = std::min(cells.last_row, place.rows);
        return cells.first_row > place.rows;
    });
    if (changed.empty()) return {};
    // An image drawn at the cursor must not reach the screen's last row, where the cursor's move
    // below it would scroll the screen: counted, where the terminal paints it whole, as far as its
    // last band reaches.
    const auto on_last_row = [&](const CellRectangle& cells) {
        const int top = (place.top + cells.first_row - 1) * cell.height;
        int height = (cells.last_row - cells.first_row + 1) * cell.height;
        if (whole_bands) height = (height + kBandRows - 1) / kBandRows * kBandRows;
        return top + height > (place.screen_rows - 1) * cell.height;
    };

    Text out;
    int right = 0;   // the corner image's right edge, in cells from the screen's left
    if (cursor_right == shared::CursorRight::Unavailable) {
        // The rectangles that reach the screen's last row are drawn as one image from its top left
        // corner, as far right as the rightmost of them; the rectangles inside it need no image of
        // their own.
        for (const CellRectangle& cells : changed)
            if (on_last_row(cells)) right = std::max(right, place.left + cells.last_column);
        if (right > 0) {
            out.add(kDisplayModeOn);
            add_image(out, now, cell,
                      {-place.left * cell.width, -place.top * cell.height, right * cell.width,
                       (place.top + place.rows) * cell.height},
                      whole_bands);
        }
    }
    out.add(kAtCursor);
    const auto draw = [&](const CellRectangle& cells) {
        out.add(cursor_move(place.top + cells.first_row, place.left + cells.first_column));
        add_image(out, now, cell, part_of(cells), whole_bands);
    };
    bool last_row_left = false;   // a rectangle on the last row waits for the cursor mode
    for (const CellRectangle& cells : changed) {
        if (place.left + cells.last_column <= right) continue;
        if (cursor_right == shared::CursorRight::Unavailable || !on_last_row(cells)) {
            draw(cells);
            continue;
        }
        last_row_left = true;
        if (last_row_in_bands && cells.first_row < cells.last_row)
            draw({cells.first_row, cells.last_row - 1, cells.first_column, cells.last_column});
    }
    if (!last_row_left) return std::move(out.text());
    if (last_row_in_bands) {
        // Each image ends on the last row, with the mode off: the cursor stays on its first column.
        if (cursor_right == shared::CursorRight::On) out.add(kCursorRightOff);
        for (CellRectangle cells : changed) {
            if (!on_last_row(cells)) continue;
            cells.first_row = cells.last_row;
            const Rectangle row = part_of(cells);
            for (int top = 0; top < row.height; top += kBandRows) {
                out.add(cursor_move(place.top + cells.first_row, place.left + cells.first_column));
                if (top == 0)
                    add_image(out, now, cell, {row.x, row.y, row.width, std::min(kBandRows, row.height)},
                              false);
                else
                    add_band_image(out, now, cell, row, top);
            }
        }
        if (cursor_right == shared::CursorRight::On) out.add(kCursorRightOn);
        return std::move(out.text());
    }
    // Each of those images is whole text rows high: the cursor stays on its last row, the screen's.
    if (cursor_right == shared::CursorRight::Off) out.add(kCursorRightOn);
    for (const CellRectangle& cells : changed)
        if (on_last_row(cells)) draw(cells);
    if (cursor_right == shared::CursorRight::Off) out.add(kCursorRightOff);
    return std::move(out.text());
}

}   // namespace host::terminal
