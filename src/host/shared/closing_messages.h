#pragma once
// What the edition says on standard error once a run is over and the terminal restored,
// after the report row: what the error means, the way out when the print server did not answer, a
// queue that refuses jobs, where the printout went when no printer took it, and the printout itself
// when it could be saved nowhere, under the line that says why, so that it stays in the terminal's
// scrollback (or in the file stderr goes to). Pure: the caller writes the text, and gives what the
// error means (the console's words for its code), since a host knows no console.

#include <optional>
#include <string>

#include "host/shared/undelivered_printout.h"

namespace host::shared {

struct KeptText {
    SavedPrintout saved{};
    std::string text{};   // shown when it could not be saved
};

struct RunOutcome {
    std::string error_meaning{};             // of the report row's error; empty when none
    bool no_printer_answered = false;        // the run ended because the printer did not answer
    std::string refusing_queue{};            // the destination whose queue refused the job
    std::optional<KeptText> undelivered{};   // a job the spooler did not take
    bool server_silent = false;              // ... because the server did not answer
    std::optional<KeptText> no_printer{};    // the printout of a run with no printer at all
    std::string incomplete_file{};           // the --print-to file whose last job a failed write cut
};

// The lines, each with its line end, and the printouts that are in no file.
std::string closing_messages(const RunOutcome& outcome);

}   // namespace host::shared
