#pragma once
// How the Windows spooler's word on the default printer becomes the printer port's status. No
// default printer at all, or none by its name: no printer, which is no fault (the printout is
// kept). A default printer that exists but cannot be opened: the printer did not answer (time-out). A printer
// out of paper: out of paper. A printer that reports an error, is off line or unavailable, a
// document the spooler does not start, and bytes or an end it does not take: an input/output
// error. A paused printer is ready: the spooler holds the job until it goes on. Pure: the
// spooler's calls are made elsewhere.

#include <cstdint>

#include "machine/printer_port.h"

namespace host::windows {

inline constexpr machine::PrinterStatus kPrinterReady{};
inline constexpr machine::PrinterStatus kNoAnswer{false, false, true};
inline constexpr machine::PrinterStatus kOutOfPaper{true, false, false};
inline constexpr machine::PrinterStatus kRefused{false, true, false};

// `status` and `attributes`: the Status and Attributes of the printer's PRINTER_INFO_2.
machine::PrinterStatus spooler_status(std::uint32_t status, std::uint32_t attributes);

// Whether the error of GetDefaultPrinterW or OpenPrinterW says that there is no printer at all.
bool no_printer_at_all(std::uint32_t error);

}   // namespace host::windows
