// orvanto in a real terminal: the terminal host's screen, keys, clock, speaker and printer wired
// to the program. The exit status is 0 on every path the program takes; 1 only when it cannot
// start at all because it was not given a terminal.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "host/terminal/alsa_speaker.h"
#include "host/terminal/cups_printer.h"
#include "host/terminal/signals.h"
#include "host/terminal/steady_clock.h"
#include "host/terminal/terminal_keys.h"
#include "host/terminal/terminal_screen.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

console::ProgramEnd run_in_terminal() {
    host::terminal::SteadyClock clock;
    // The handlers come first, so that the screen library leaves these signals to us.
    host::terminal::Signals signals;
    host::terminal::TerminalScreen screen;
    host::terminal::TerminalKeys keys(clock, screen, signals);
    host::terminal::AlsaSpeaker speaker(clock);
    host::terminal::CupsPrinter printer;
    machine::Machine machine({clock, keys, speaker, printer, screen});
    signals.route_break_to(machine.keyboard);
    const console::ProgramEnd end = shell::run_program(machine);
    screen.restore();
    return end;
}

}   // namespace

int main() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("orvanto: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    std::setlocale(LC_ALL, "");
    try {
        const console::ProgramEnd end = run_in_terminal();
        // The report row of a run-time failure, again on the restored terminal, so that it stays.
        if (!end.report_row.empty()) std::printf("%s\n", machine::to_utf8(end.report_row).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanto: %s\n", error.what());
        return 1;
    }
    return 0;
}
