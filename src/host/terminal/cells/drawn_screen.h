#pragma once
// What the terminal screen has handed the screen library so far, so that each frame hands over only
// the cells whose look changed since the frame before. Once the terminal's cells were cleared or
// covered (a resize, an image, the notice of a terminal too small) the next frame hands over all.

#include <optional>
#include <vector>

#include "host/shared/cell_view.h"
#include "machine/video_memory.h"

namespace host::terminal {

class DrawnScreen {
public:
    // The cells to draw to show `now`, row by row: every cell at first and after forget(), else the
    // changed ones (shared::cells_whose_look_changed). Afterwards `now` counts as drawn.
    std::vector<shared::CellPlace> cells_to_draw(const machine::VideoMemory& now);
    // The terminal no longer shows what was drawn.
    void forget() { drawn_.reset(); }

private:
    std::optional<machine::VideoMemory> drawn_;
};

}   // namespace host::terminal
