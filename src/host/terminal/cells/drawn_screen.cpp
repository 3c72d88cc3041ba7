#include "host/terminal/cells/drawn_screen.h"

namespace host::terminal {

std::vector<CellPlace> DrawnScreen::cells_to_draw(const machine::VideoMemory& now) {
    std::vector<CellPlace> cells = drawn_ ? cells_whose_look_changed(*drawn_, now) : every_cell();
    drawn_ = now;
    return cells;
}

}   // namespace host::terminal
