#pragma once
// The program's top level and only loop: the title block and the menu, one option for each row of
// the table of calculations and the exit option after them, the dispatch to the calculations, the
// continue question and the farewell.

#include <span>
#include <string_view>

#include "console/io.h"
#include "shell/program_state.h"

namespace shell {

// Zeroes the whole program state and silences the speaker; screen and printer are left alone.
void reset_state(console::Io& io, ProgramState& state);

// Writes the title block and the menu's options from the cursor on: one numbered line for each
// option text, from 1, then the exit option. The menu is the table's option texts; a test shows
// others to see whether a longer menu still keeps the title block on its screen.
void show_menu(console::Io& io, std::span<const std::string_view> option_texts);

// From the intro's end to the farewell; ends through the end sequence.
[[noreturn]] void MainMenu(console::Io& io, ProgramState& state);

}   // namespace shell
