#pragma once
// What one cell of the emulated screen looks like in a terminal: the glyph, the PC colour and
// whether it is shown inverted. Text mode shows each cell's character in its colour. Graphics mode
// is white on black: a cell that holds a character shows it, a cell of pixels shows their braille
// pattern, and the line editor's cursor cell (there is no hardware cursor there) is inverted.

#include <cstdint>

#include "host/terminal/glyph.h"
#include "host/view/pc_colors.h"
#include "machine/video_memory.h"

namespace host::terminal {

struct CellView {
    Glyph glyph;
    std::uint8_t color = machine::kDefaultColor;   // the PC colour byte
    bool inverted = false;
    constexpr bool operator==(const CellView&) const = default;
};

CellView view_of(const machine::VideoMemory& video, int row, int column, bool utf8);

}   // namespace host::terminal
