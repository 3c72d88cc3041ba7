#pragma once
// The terminal edition's command line: orvanto [--no-intro] [--skip-pauses] [--print-to FILE],
// orvanto --help (or -h) and orvanto --version, read with the C library's option parser. Pure apart from that
// parser's own state, which it starts afresh: opening the file, showing the help and running are the
// caller's.

#include <optional>
#include <string>
#include <string_view>

namespace host::terminal {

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

CommandLine parse_command_line(int argc, char* const argv[]);

// The text of --help, in Italian, and the line of --version.
std::string_view help_text();
std::string version_text();

}   // namespace host::terminal
