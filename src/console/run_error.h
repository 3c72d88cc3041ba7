#pragma once
// How a run ends early. A failed step throws a RunError once; the shell catches it at the top,
// writes the report row and runs the end sequence. The end sequence throws ProgramEnd, which only
// the program's entry point (or a test) catches, so every way out runs the same restore code.

#include <string>

#include "console/location.h"

namespace console {

enum ErrorCode : int {
    kTableItemNotNumber = 2,
    kOutOfData = 4,
    kIllegalFunctionCall = 5,
    kOverflow = 6,
    kDivisionByZero = 11,
    kDeviceTimeout = 24,
    kOutOfPaper = 27,
    kDeviceIoError = 57,
};

struct RunError {
    int code = 0;
    int location = 0;
};

struct ProgramEnd {
    std::string report_row;   // the error report, or the start-up failure's message, that ended the run
    int error_code = 0;       // the error number of that report; 0 when none
};

// Throws the failure, located where it was detected.
[[noreturn]] void fail(int code, const Where& where);

}   // namespace console
