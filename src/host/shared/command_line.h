#pragma once
// The edition's command line: orvanto [--no-intro] [--skip-pauses] [--print-to FILE], orvanto
// --help (or -h) and orvanto --version; what it asks for, the help and the version. Reading it is the
// host's (host/shared/command_line_parser.h with the C library's option parser); opening the file,
// showing the help and running are the caller's.

#include <optional>
#include <string>
#include <string_view>

namespace host::shared {

struct Options {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;   // the first of --help and --version wins
    bool intro = true;
    bool skip_pauses = false;              // a typed key ends every fixed pause, and the intro
    std::optional<std::string> print_to;   // the file the printer appends to instead of the spooler
};

struct CommandLine {
    Options options;
    std::string error;   // what is wrong with the command line, in one line; empty when nothing is
};

// The editions, whose help differs in the printer they print to and where an undelivered printout
// is saved.
enum class Edition { Terminal, Windows };

// The text of --help, in Italian, and the line of --version.
std::string help_text(Edition edition);
std::string version_text();

}   // namespace host::shared
