/*
 * Compares the new screen with drawn_, then stores it as the base for the next frame's comparison.
 */
#include "host/terminal/cells/drawn_screen.h"

namespace host::terminal {

std::vector<shared::CellPlace> DrawnScreen::cells_to_draw(const machine::VideoMemory& now) {
    std::vector<shared::CellPlace> cells =
        drawn_ ? shared::cells_whose_look_changed(*drawn_, now) : shared::every_cell();
    drawn_ = now;
    return cells;
}

}   // namespace host::terminal
