// orvanto in the Windows console: the console host's screen, keys, clock, speaker and printer
// wired to the program. The exit status is 0 on every path the program takes; 1 when it cannot
// start at all because it was not given a console; 2 for a bad command line or a --print-to file
// that cannot be opened, before the console is touched.

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/error_meaning.h"
#include "console/run_error.h"
#include "host/shared/closing_messages.h"
#include "host/shared/command_line.h"
#include "host/shared/command_line_parser.h"
#include "host/shared/printout_file.h"
#include "host/shared/steady_clock.h"
#include "host/windows/console_control.h"
#include "host/windows/console_keys.h"
#include "host/windows/console_screen.h"
#include "host/windows/console_text.h"
#include "host/windows/file_printer.h"
#include "host/windows/saved_printout.h"
#include "host/windows/spooler_printer.h"
#include "host/windows/wave_speaker.h"
#include "host/windows/wide_text.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

constexpr int kBadUse = 2;

namespace windows = host::windows;

// The printer and the console control come from the caller because main reads the one and finishes
// the other after the run; the remaining devices live only as long as this call.
console::ProgramEnd run_in_console(machine::PrinterSink& printer, const shell::RunOptions& options,
                                   windows::ConsoleControl& control) {
    host::shared::SteadyClock clock;
    windows::ConsoleScreen screen;
    windows::ConsoleKeys keys(clock, screen, control);
    windows::WaveSpeaker speaker(clock);
    // The machine is declared after the devices it is wired to, so it is destroyed before them.
    machine::Machine machine({clock, keys, speaker, printer, screen});
    // Needs the machine's keyboard, so it follows the machine's construction, and it precedes the
    // run so that a break during the program reaches that keyboard.
    control.route_break_to(machine.keyboard);
    const console::ProgramEnd end = shell::run_program(machine, options);
    // Must come before the return: main writes the report row and the closing messages to the
    // console afterwards.
    screen.restore();
    return end;
}

// Goes to standard error, so a message never mixes with redirected standard output.
void write_error(const std::string& line) {
    windows::write_text(STD_ERROR_HANDLE, "orvanto: " + line + "\n");
}

// The arguments as Windows gives them, in UTF-16, as UTF-8.
std::vector<std::string> arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(windows::narrowed(wide[i]));
    // CommandLineToArgvW returns one block that the caller must release with LocalFree; by now
    // each argument has its own string in the result.
    LocalFree(wide);
    return out;
}

}   // namespace

int main() {
    std::vector<std::string> words = arguments();
    // These pointers lead into the strings of words, which must be neither resized nor destroyed
    // while argv is in use. The closing null follows the argv convention and is not counted: two
    // words give a count of 2 and three pointers.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const host::shared::CommandLine command_line =
        host::shared::parse_command_line(static_cast<int>(words.size()), argv.data());
    if (!command_line.error.empty()) {
        write_error(command_line.error + " (vedi orvanto --help)");
        return kBadUse;
    }
    const host::shared::Options& options = command_line.options;
    // Help and version are answered before the console check, so they also work with output sent
    // to a file or a pipe.
    if (options.action == host::shared::Options::Action::Help) {
        windows::write_text(STD_OUTPUT_HANDLE, host::shared::help_text(host::shared::Edition::Windows));
        return 0;
    }
    if (options.action == host::shared::Options::Action::Version) {
        windows::write_text(STD_OUTPUT_HANDLE, host::shared::version_text());
        return 0;
    }
    if (!windows::has_console()) {
        write_error("l'ingresso e l'uscita standard devono essere una console");
        return 1;
    }
    // _wgetenv gives null when the variable is not set, and that null is passed on as it is.
    const std::filesystem::path printout_folder = windows::printout_folder(_wgetenv(L"LOCALAPPDATA"));
    // Declared before the spooler that receives it, so it outlives it, and outside the try block
    // below, like both printers.
    host::shared::PrintoutFile kept(windows::make_printout_file, printout_folder);
    windows::SpoolerPrinter spooler(kept);
    std::optional<windows::FilePrinter> file;
    if (options.print_to) {
        try {
            file.emplace(*options.print_to);
        } catch (const std::system_error& error) {
            write_error("non posso stampare su " + *options.print_to + ": " + error.code().message());
            return kBadUse;
        }
    }
    // The spooler is the default; a file opened for --print-to takes its place as the machine's
    // printer.
    machine::PrinterSink* printer = &spooler;
    if (file) printer = &*file;
    try {
        windows::ConsoleControl control;
        const console::ProgramEnd end =
            run_in_console(*printer, {.intro = options.intro, .skip_pauses = options.skip_pauses}, control);
        // The report row of a run-time failure, again in the restored console, so that it stays.
        if (!end.report_row.empty())
            windows::write_text(STD_OUTPUT_HANDLE, machine::to_utf8(end.report_row) + "\n");
        // The fields are filled independently, so one run can report several things, such as an
        // error's meaning together with a saved printout.
        host::shared::RunOutcome outcome;
        // Tested apart from the report row, since the start-up memory failure returns a row
        // without giving a code.
        if (end.error_code != 0) outcome.error_meaning = console::error_meaning(end.error_code);
        outcome.no_printer_answered = end.error_code == console::kDeviceTimeout;
        if (!spooler.undelivered().empty())
            outcome.undelivered = host::shared::KeptText{
                host::shared::save_printout(windows::make_printout_file, printout_folder,
                                            spooler.undelivered(), std::time(nullptr)),
                spooler.undelivered()};
        // Braced initializers are evaluated from left to right, so finish() runs before text() is
        // read.
        if (!kept.empty()) outcome.no_printer = host::shared::KeptText{kept.finish(), kept.text()};
        // The file exists only if print_to was given, so testing it first also guards the
        // dereference.
        if (file && file->last_job_incomplete()) outcome.incomplete_file = *options.print_to;
        windows::write_text(STD_ERROR_HANDLE, host::shared::closing_messages(outcome));
        // Called last, once printouts are saved and the messages written.
        control.finished();
    } catch (const std::exception& error) {
        write_error(error.what());
        return 1;
    }
    // Also reached after a run-time failure that ended in a report row; only an exception caught
    // above gives 1.
    return 0;
}
