#pragma once
// The program from its start to its end sequence, on whatever machine it is given.

#include "console/run_error.h"
#include "machine/machine.h"

namespace shell {

// Returns how the run ended: after the end sequence, with the error report row when a failure
// ended it (or the start-up failure's message). Without `intro` the program starts at the menu.
console::ProgramEnd run_program(machine::Machine& machine, bool intro = true);

}   // namespace shell
