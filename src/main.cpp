// orvanto in a real terminal: the terminal host's screen, keys, clock, speaker and printer wired
// to the program. The exit status is 0 on every path the program takes; 1 when it cannot start at
// all because it was not given a terminal; 2 for a bad command line or a --print-to file that
// cannot be opened, before the terminal is touched.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "console/error_meaning.h"
#include "console/run_error.h"
#include "host/posix/saved_printout.h"
#include "host/posix/signals.h"
#include "host/shared/closing_messages.h"
#include "host/shared/command_line_parser.h"
#include "host/shared/notice_line.h"
#include "host/shared/printout_file.h"
#include "host/shared/steady_clock.h"
#include "host/terminal/printing/cups_printer.h"
#include "host/terminal/printing/file_printer.h"
#include "host/terminal/printing/server_wait.h"
#include "host/terminal/screen/terminal_keys.h"
#include "host/terminal/screen/terminal_screen.h"
#include "host/terminal/sound/alsa_speaker.h"
#include "host/terminal/spooler/cups_library.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

constexpr int kBadUse = 2;

// What the spooler's printer looks at while the server keeps it waiting: the keyboard's requests,
// and the screen's notice line to say that a break was seen and that the server does not answer.
class PrinterWatchInTerminal final : public host::terminal::PrinterWatch {
public:
    PrinterWatchInTerminal(host::terminal::TerminalScreen& screen, const machine::Keyboard& keyboard)
        : screen_(screen), keyboard_(keyboard) {}
    bool end_requested() override {
        if (keyboard_.break_requested() && !keyboard_.end_requested())
            screen_.show_notice(host::shared::Notice::Break, true);
        return keyboard_.end_requested();
    }
    void server_silent(bool silent) override {
        screen_.show_notice(host::shared::Notice::PrinterSilent, silent);
    }
    int* end_flag() override { return host::posix::Signals::end_flag(); }
    void cut_on_end(int socket_fd) override { host::posix::Signals::cut_on_end(socket_fd); }

private:
    host::terminal::TerminalScreen& screen_;
    const machine::Keyboard& keyboard_;
};

console::ProgramEnd run_in_terminal(machine::PrinterSink& printer, host::terminal::CupsPrinter* spooler,
                                    const shell::RunOptions& options) {
    host::shared::SteadyClock clock;
    // The handlers come first, so that the screen library leaves these signals to us.
    host::posix::Signals signals;
    host::terminal::TerminalScreen screen;
    host::terminal::TerminalKeys keys(clock, screen, signals);
    host::terminal::AlsaSpeaker speaker(clock);
    machine::Machine machine({clock, keys, speaker, printer, screen});
    signals.route_break_to(machine.keyboard);
    PrinterWatchInTerminal watch(screen, machine.keyboard);
    if (spooler != nullptr) spooler->watch(watch);
    console::ProgramEnd end = shell::run_program(machine, options);
    screen.restore();
    return end;
}

}   // namespace

int main(int argc, char* argv[]) {
    const host::shared::CommandLine command_line = host::shared::parse_command_line(argc, argv);
    if (!command_line.error.empty()) {
        std::fprintf(stderr, "orvanto: %s (vedi orvanto --help)\n", command_line.error.c_str());
        return kBadUse;
    }
    const host::shared::Options& options = command_line.options;
    if (options.action == host::shared::Options::Action::Help) {
        const std::string help = host::shared::help_text(host::shared::Edition::Terminal);
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    if (options.action == host::shared::Options::Action::Version) {
        std::fputs(host::shared::version_text().c_str(), stdout);
        return 0;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("orvanto: l'ingresso e l'uscita standard devono essere un terminale\n", stderr);
        return 1;
    }
    // The user's character set (UTF-8 or not, for the screen library) and the system's words for
    // its errors; the numbers and the rest are the program's own, and loading the locale's other
    // parts would only cost time at every start.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const std::filesystem::path printout_folder =
        host::shared::printout_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    host::shared::PrintoutFile kept(host::posix::make_printout_file, printout_folder);
    host::terminal::CupsPrinter spooler(host::terminal::cups_library, kept);
    std::optional<host::terminal::FilePrinter> file;
    if (options.print_to) {
        try {
            file.emplace(*options.print_to);
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "orvanto: non posso stampare su %s: %s\n", options.print_to->c_str(),
                         host::terminal::print_file_error(error.code().value()).c_str());
            return kBadUse;
        }
    }
    machine::PrinterSink* printer = &spooler;
    if (file) printer = &*file;
    try {
        const console::ProgramEnd end =
            run_in_terminal(*printer, file ? nullptr : &spooler,
                            {.intro = options.intro, .skip_pauses = options.skip_pauses});
        // The report row of a run-time failure, again on the restored terminal, so that it stays.
        if (!end.report_row.empty()) std::printf("%s\n", machine::to_utf8(end.report_row).c_str());
        std::fflush(stdout);
        host::shared::RunOutcome outcome;
        if (end.error_code != 0) outcome.error_meaning = console::error_meaning(end.error_code);
        outcome.no_printer_answered = end.error_code == console::kDeviceTimeout;
        outcome.refusing_queue = spooler.refusing_queue();
        if (!spooler.undelivered().empty()) {
            outcome.undelivered = host::shared::KeptText{
                host::shared::save_printout(host::posix::make_printout_file, printout_folder,
                                            spooler.undelivered(), std::time(nullptr)),
                spooler.undelivered()};
            outcome.server_silent = spooler.server_silent();
        }
        if (!kept.empty()) outcome.no_printer = host::shared::KeptText{kept.finish(), kept.text()};
        if (file && file->last_job_incomplete()) outcome.incomplete_file = *options.print_to;
        const std::string closing = host::shared::closing_messages(outcome);
        std::fwrite(closing.data(), 1, closing.size(), stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanto: %s\n", error.what());
        return 1;
    }
    return 0;
}
