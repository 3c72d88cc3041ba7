#pragma once
// What one cell of the emulated screen looks like in a terminal: the glyph, the PC colour and
// whether it is shown inverted. Text mode shows each cell's character in its colour. Graphics mode
// is white on black: a cell that holds a character shows it, a cell of pixels shows their braille
// pattern, and the line editor's cursor cell (there is no hardware cursor there) is inverted.
// Between two frames, only the cells whose look can differ need drawing again.

#include <cstdint>
#include <vector>

#include "host/shared/glyph.h"
#include "host/view/pc_colors.h"
#include "machine/video_memory.h"

namespace host::shared {

struct CellView {
    Glyph glyph;
    std::uint8_t color = machine::kDefaultColor;   // the PC colour byte
    bool inverted = false;
    constexpr bool operator==(const CellView&) const = default;
};

CellView view_of(const machine::VideoMemory& video, int row, int column, bool utf8);

struct CellPlace {
    int row = 1;   // counting from 1
    int column = 1;
    constexpr bool operator==(const CellPlace&) const = default;
};

// Every cell, row by row: what a terminal that shows nothing of the screen yet must be given.
std::vector<CellPlace> every_cell();

// The cells, row by row, whose look in `now` may differ from their look in `before`: every cell when
// the modes differ. In text mode, the cells whose character or colour differs (the cursor is the
// terminal's own and changes no cell). In graphics mode, the cells whose character differs, the cells
// of pixels whose pixels differ (a character hides the pixels under it) and the cells the cursor
// leaves or enters.
std::vector<CellPlace> cells_whose_look_changed(const machine::VideoMemory& before,
                                                const machine::VideoMemory& now);

}   // namespace host::shared
