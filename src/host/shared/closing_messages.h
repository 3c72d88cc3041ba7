#pragma once
// What the edition says on standard error once a run is over and the terminal restored,
// after the report row: what the error means, the way out when no printer answered, and where the
// printout went when it could not be delivered. Pure: the caller writes the lines, and gives what
// the error means (the console's words for its code), since a host knows no console.

#include <optional>
#include <string>
#include <vector>

#include "host/shared/undelivered_printout.h"

namespace host::shared {

struct RunOutcome {
    std::string error_meaning;               // of the report row's error; empty when none
    bool no_printer_answered = false;        // the run ended because the printer did not answer
    std::optional<SavedPrintout> printout;   // a job the spooler did not take, and where it was saved
    std::string incomplete_file;             // the --print-to file whose last job a failed write cut
};

// The lines, each without its line end.
std::vector<std::string> closing_messages(const RunOutcome& outcome);

}   // namespace host::shared
