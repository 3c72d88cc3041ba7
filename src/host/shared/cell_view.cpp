#include "host/shared/cell_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/shared/braille.h"
#include "machine/code_page_437.h"

namespace host::shared {

namespace {

// There is no hardware cursor in graphics mode: the cursor's cell is shown inverted.
bool inverted_in(const machine::VideoMemory& video, int row, int column) {
    return video.cursor_visible() && video.cursor_row() == row && video.cursor_column() == column;
}

// For each cell of a row, the bits in which its pixels differ (none: the same pixels).
using RowOfCells = std::array<std::uint8_t, machine::kColumns>;
static_assert(machine::kPixelWidth / machine::kCellPixels == machine::kColumns,
              "a bit map line is a row of cells");

// The cells of a row of the graphics screen whose pixels differ, found a line of the bit map at a
// time (the cell's byte in each of its 8 lines).
RowOfCells pixels_differ(const machine::VideoMemory& before, const machine::VideoMemory& now, int row) {
    const auto lines_before = before.row_pixels(row);
    const auto lines_now = now.row_pixels(row);
    RowOfCells differ{};
    for (std::size_t line = 0; line < machine::kCellPixels; ++line)
        for (std::size_t cell = 0; cell < machine::kColumns; ++cell)
            differ[cell] |=
                lines_before[line * machine::kColumns + cell] ^ lines_now[line * machine::kColumns + cell];
    return differ;
}

bool graphics_look_may_differ(const machine::VideoMemory& before, const machine::VideoMemory& now, int row,
                              int column, std::uint8_t pixels_differ) {
    if (inverted_in(before, row, column) != inverted_in(now, row, column)) return true;
    const std::uint8_t ch = now.cell(row, column).ch;
    if (before.cell(row, column).ch != ch) return true;
    return ch == 0 && pixels_differ != 0;   // a character hides the pixels under it
}

// Rows are compared whole first: most rows of a frame are as they were.
bool row_may_differ(const machine::VideoMemory& before, const machine::VideoMemory& now, int row) {
    static_assert(std::has_unique_object_representations_v<machine::Cell>, "equal cells are equal bytes");
    const auto cells_before = before.row_cells(row);
    if (std::memcmp(cells_before.data(), now.row_cells(row).data(), cells_before.size_bytes()) != 0)
        return true;
    if (now.mode() == machine::ScreenMode::Text) return false;
    const auto cursor_in = [row](const machine::VideoMemory& video) {
        return video.cursor_visible() && video.cursor_row() == row;
    };
    return cursor_in(before) || cursor_in(now) ||
           !std::ranges::equal(before.row_pixels(row), now.row_pixels(row));
}

}   // namespace

CellView view_of(const machine::VideoMemory& video, int row, int column, bool utf8) {
    const machine::Cell& cell = video.cell(row, column);
    if (video.mode() == machine::ScreenMode::Text)
        return {glyph_of(machine::unicode_of(cell.ch), utf8), cell.color, false};

    CellView view{{}, view::kGraphicsColor, false};
    if (cell.ch != 0) {
        view.glyph = glyph_of(machine::unicode_of(cell.ch), utf8);
    } else {
        const std::uint8_t dots = braille_dots(video, row, column);
        // An empty cell is a blank, which every font shows alike.
        if (dots == 0)
            view.glyph = {U' ', false};
        else
            view.glyph = utf8 ? Glyph{braille_char(dots), false}
                              : Glyph{static_cast<char32_t>(ascii_shade(dots)), false};
    }
    view.inverted = inverted_in(video, row, column);
    return view;
}

std::vector<CellPlace> every_cell() {
    std::vector<CellPlace> cells;
    cells.reserve(machine::kRows * machine::kColumns);
    for (int row = 1; row <= machine::kRows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) cells.push_back({row, column});
    return cells;
}

std::vector<CellPlace> cells_whose_look_changed(const machine::VideoMemory& before,
                                                const machine::VideoMemory& now) {
    if (before.mode() != now.mode()) return every_cell();
    std::vector<CellPlace> cells;
    cells.reserve(machine::kRows * machine::kColumns);   // one allocation a frame, not one per doubling
    for (int row = 1; row <= machine::kRows; ++row) {
        if (!row_may_differ(before, now, row)) continue;
        const bool text = now.mode() == machine::ScreenMode::Text;
        const RowOfCells pixels = text ? RowOfCells{} : pixels_differ(before, now, row);
        for (int column = 1; column <= machine::kColumns; ++column) {
            const bool differs = text
                                     ? before.cell(row, column) != now.cell(row, column)
                                     : graphics_look_may_differ(before, now, row, column,
                                                                pixels[static_cast<std::size_t>(column - 1)]);
            if (differs) cells.push_back({row, column});
        }
    }
    return cells;
}

}   // namespace host::shared
