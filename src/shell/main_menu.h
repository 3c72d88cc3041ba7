#pragma once
// The program's top level and only loop: the title block and the menu of five choices, the
// dispatch to the four calculations, the continue question and the farewell.

#include "console/io.h"
#include "shell/program_state.h"

namespace shell {

// Zeroes the whole program state and silences the speaker; screen and printer are left alone.
void reset_state(console::Io& io, ProgramState& state);

// From the intro's end to the farewell; ends through the end sequence.
[[noreturn]] void MainMenu(console::Io& io, ProgramState& state);

}   // namespace shell
