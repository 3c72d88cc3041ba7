#pragma once
// How the print spooler's answers become the printer port's status. Printer port 1 is the default
// destination of the spooler. No server answering, or no default destination: the printer did not
// answer (time-out). A destination that reports it needs paper: out of paper. A destination that is
// not accepting jobs or reports another error, a refused job and a broken connection: an
// input/output error. A stopped (paused) queue that still accepts jobs is ready: the spooler holds
// the job until the queue is started again. Pure: the spooler's calls are made elsewhere.

#include <string_view>

#include "machine/printer_port.h"

namespace host::terminal {

inline constexpr machine::PrinterStatus kPrinterReady{};
inline constexpr machine::PrinterStatus kNoAnswer{false, false, true};
inline constexpr machine::PrinterStatus kOutOfPaper{true, false, false};
inline constexpr machine::PrinterStatus kRefused{false, true, false};

// What the spooler says about its destination, as the text of the attributes "printer-state"
// ("3" idle, "4" processing, "5" stopped), "printer-state-reasons" (a comma-separated list) and
// "printer-is-accepting-jobs" ("true" or "false"); an attribute it did not send is empty.
struct DestinationReport {
    std::string_view state;
    std::string_view reasons;
    std::string_view accepting;
};

machine::PrinterStatus destination_status(const DestinationReport& report);

}   // namespace host::terminal
