#pragma once
// What the terminal edition says on standard error once a run is over and the terminal restored,
// after the report row: what the error means, the way out when no printer answered, and where the
// printout went when it could not be delivered. Pure: the caller writes the lines.

#include <optional>
#include <string>
#include <vector>

#include "host/terminal/undelivered_printout.h"

namespace host::terminal {

struct RunOutcome {
    int error_code = 0;                      // of the report row; 0 when none
    std::optional<SavedPrintout> printout;   // a job the spooler did not take, and where it was saved
    std::string incomplete_file;             // the --print-to file whose last job a failed write cut
};

// The lines, each without its line end.
std::vector<std::string> closing_messages(const RunOutcome& outcome);

}   // namespace host::terminal
