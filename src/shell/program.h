#pragma once
// The program from its start to its end sequence, on whatever machine it is given.

#include "console/run_error.h"
#include "machine/machine.h"

namespace shell {

struct RunOptions {
    bool intro = true;          // without it the program starts at the menu
    bool skip_pauses = false;   // a typed key ends every fixed pause, and the intro
};

// Returns how the run ended: after the end sequence, with the error report row when a failure
// ended it (or the start-up failure's message).
console::ProgramEnd run_program(machine::Machine& machine, const RunOptions& options = {});

}   // namespace shell
