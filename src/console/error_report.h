#pragma once
// The one-line report that ends the run after a failure: "Error", the error number, " at pgm-ctr:",
// the location, both in the numeric output format, on a fresh row; then the end sequence.

#include <string>

#include "console/io.h"
#include "console/run_error.h"

namespace console {

std::string error_report_row(const RunError& error);

[[noreturn]] void report_error(Io& io, const RunError& error);

}   // namespace console
