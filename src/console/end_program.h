#pragma once
// The end sequence that every way out of the program takes: the queued tones finish (unless the end
// was asked for at once), the speaker falls silent, the display goes back to the text mode the program
// started in, and ProgramEnd is thrown for the entry point to catch.

#include "console/run_error.h"
#include "machine/machine.h"

namespace console {

// `end`: the error report that ended the run, if one did; it is thrown after the end sequence.
[[noreturn]] void end_program(machine::Machine& machine, ProgramEnd end = {});

// Ctrl+Break: the pending keys are dropped and the program ends, without a message.
[[noreturn]] void end_on_break(machine::Machine& machine);

// After a wait: when the end was requested (a second break, or the host's request), the program
// ends now, as on a break, instead of going on to its next print or input.
void honour_end_request(machine::Machine& machine);

}   // namespace console
