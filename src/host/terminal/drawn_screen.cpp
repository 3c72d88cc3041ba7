/*
 * Compares new video memory with the copy kept from the last call, so that after a first full draw
 * the caller gets just the cells that differ.
 */
#include "host/terminal/drawn_screen.h"

namespace host::terminal {

std::vector<view::CellPlace> DrawnScreen::cells_to_draw(const machine::VideoMemory& now) {
    std::vector<view::CellPlace> cells = drawn_ ? view::changed_cells(*drawn_, now) : view::every_cell();
    // Stored after the comparison, which still needs the earlier copy.
    drawn_ = now;
    return cells;
}

}   // namespace host::terminal
