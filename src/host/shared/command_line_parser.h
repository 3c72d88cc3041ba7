#pragma once
// Reads the edition's command line (host/shared/command_line.h) with the C library's option parser,
// getopt_long, which the GNU C library and mingw-w64's both have: long options may be abbreviated as
// long as they stay unambiguous, and options end at the first other argument. Pure apart from that
// parser's own state, which it starts afresh.

#include "host/shared/command_line.h"

namespace host::shared {

CommandLine parse_command_line(int argc, char* const argv[]);

}   // namespace host::shared
