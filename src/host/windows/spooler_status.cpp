/*
 * Reduces the spooler's status bits and error codes to the few answers the printer port knows.
 */
#include "host/windows/spooler_status.h"

#include <windows.h>

namespace host::windows {

machine::PrinterStatus spooler_status(std::uint32_t status, std::uint32_t attributes) {
    // Paper comes first: a printer reporting both PAPER_OUT and ERROR is out of paper, not
    // refused.
    if ((status & (PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_PAPER_PROBLEM)) != 0) return kOutOfPaper;
    constexpr std::uint32_t kFaults = PRINTER_STATUS_ERROR | PRINTER_STATUS_OFFLINE |
                                      PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_PAPER_JAM |
                                      PRINTER_STATUS_DOOR_OPEN | PRINTER_STATUS_NO_TONER |
                                      PRINTER_STATUS_USER_INTERVENTION | PRINTER_STATUS_SERVER_UNKNOWN;
    // Working offline is an attribute, not a status bit, so it is tested separately.
    if ((status & kFaults) != 0 || (attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0) return kRefused;
    return kPrinterReady;
}

bool no_printer_at_all(std::uint32_t error) {
    // Other errors mean that a printer may exist but could not be reached.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_PRINTER_NAME;
}

}   // namespace host::windows
