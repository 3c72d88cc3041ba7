#pragma once
// A terminal's screenshot read cell by cell against the virtual machine's screen, the terminal's
// first cell at the X screen's top left or within a border of up to 4 pixels.

#include <string>

#include "e2e/x_terminals/x_terminal.h"
#include "host/shared/cell_size.h"
#include "machine/video_memory.h"

namespace e2e {

// The cells of rows 1 to `rows` that do not show `video`'s, as a list of (row, column); empty when
// all do. A cell the virtual machine leaves blank on black must be black, any other must not; and
// the pictures of the cells are one to one with what the virtual machine has in them (character,
// colour, inversion): cells of the same content look the same, cells of different content
// differently, so that a character missing, changed or moved shows. The cursor's cell is not
// looked at.
std::string cells_unlike(const Screenshot& shot, const machine::VideoMemory& video,
                         host::shared::CellSize cell, int rows);

// The area, in pixels, of the box around whatever is not black in the terminal's first `rows` rows
// of 80 columns, or 0 when the box fits in a cell and a pixel around it: nothing but a cursor
// shows.
long lit_beyond_a_cell(const Screenshot& shot, host::shared::CellSize cell, int rows);

// lit_beyond_a_cell() of the terminal's screenshots, once it is 0 or after the patience: what the
// program has left on the screen after it ended.
long left_after_the_end(XTerminal& terminal, host::shared::CellSize cell, int rows);

}   // namespace e2e
