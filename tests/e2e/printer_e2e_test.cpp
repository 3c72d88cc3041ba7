// Printing through a real spooler: a calculation's printed lines arrive at the default destination
// as one job holding exactly what the program printed, and a spooler that cannot print (a queue
// refusing jobs, a server that does not answer) ends the run with the mapped printer error, a report
// row that stays readable after the program and a line that says why. What the program prints is taken from
// the same keys run on the virtual machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/error_meaning.h"
#include "console/run_error.h"
#include "e2e/spooler.h"
#include "host/view/printed_text.h"
#include "support/session.h"

namespace {

using namespace std::chrono_literals;
using e2e::TerminalUnderTest;

// Menu choice 4 with printing on: two groups of motors, then back to the menu.
const std::vector<std::string> kPrintingRun = {"4", "s", "2", "5.5,4,3", "11,2,7"};

void script(testing_support::Session& session, const std::vector<std::string>& lines) {
    for (const auto& line : lines) session.line(line);
}

// What a spooler's job or a file receives for what the same keys print on the virtual machine.
std::string job_text(testing_support::Session& session) {
    return host::view::printed_text(session.host().printed(), "\r\n");
}

// Typed ahead, at the menu: the keys wait in the keyboard buffer for the questions.
void type_lines(TerminalUnderTest& t, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        t.type(line);
        t.press("Enter");
    }
}

// At the menu: types the lines, waits for `last_result` and for the menu after it, then breaks and
// expects the program to end with status 0.
void run_to_menu_and_break(TerminalUnderTest& t, const std::vector<std::string>& lines,
                           std::string_view last_result) {
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    type_lines(t, lines);
    ASSERT_TRUE(t.wait_for(last_result)) << t.screen();
    t.press("Enter");   // ends the results' pause; the menu then takes it as an empty answer
    ASSERT_TRUE(t.wait_until([](const std::string& screen) {
        return screen.find("FINE LAVORO") != std::string::npos;
    })) << "back at the menu\n"
        << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
}

// In real time, the pauses ended by the keys typed ahead: the program gives the server 5 s for each
// answer, and a spooler on a busy machine keeps to 5 s of real time, not to the quarter of a second
// they would be at twenty times real time.
e2e::Launch printing_to(const e2e::Spooler& spooler) {
    e2e::Launch launch;
    launch.home = spooler.home();
    launch.environment = {spooler.server_setting()};
    launch.speed = 1;
    launch.arguments = {"--no-intro", "--skip-pauses"};
    return launch;
}

TEST(Printer, ACalculationsLinesArriveAsOneJob) {
    testing_support::Session expected;
    script(expected, kPrintingRun);
    expected.run();
    ASSERT_FALSE(expected.printed().empty()) << "the same keys print on the virtual machine";

    e2e::Spooler spooler;
    TerminalUnderTest t(printing_to(spooler));
    run_to_menu_and_break(t, kPrintingRun, "POTENZA IMPEGNATA=");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(spooler.wait_until_idle());
    EXPECT_EQ(spooler.printed(), job_text(expected));
    EXPECT_EQ(spooler.completed_jobs(), 1);
}

// A paused queue that still accepts jobs holds the calculation's job; the program goes on to the
// menu, and the job prints once the queue is started again.
TEST(Printer, APausedQueueHoldsTheJobAndTheProgramGoesOn) {
    testing_support::Session expected;
    script(expected, kPrintingRun);
    expected.run();

    e2e::Spooler spooler;
    spooler.disable_queue();
    TerminalUnderTest t(printing_to(spooler));
    run_to_menu_and_break(t, kPrintingRun, "POTENZA IMPEGNATA=");
    if (HasFatalFailure()) return;
    t.expect_terminal_restored();
    EXPECT_EQ(spooler.pending_jobs(), 1) << "the job is held";
    EXPECT_EQ(spooler.printed(), "");

    spooler.enable_queue();
    ASSERT_TRUE(spooler.wait_until_idle());
    EXPECT_EQ(spooler.printed(), job_text(expected));
    EXPECT_EQ(spooler.completed_jobs(), 1);
}

// Printing to a file instead: each calculation's text is appended to what the file held, exactly as
// the spooler's job has it (line ends included), and the spooler receives nothing.
TEST(Printer, PrintToAppendsEachJobToTheFile) {
    std::vector<std::string> keys = kPrintingRun;
    keys.insert(keys.end(), {"3", "s", "1", "100,100,1"});
    testing_support::Session expected;
    script(expected, keys);
    expected.run();
    ASSERT_EQ(expected.host().print_jobs(), 2u);

    e2e::Spooler spooler;
    e2e::Launch launch = printing_to(spooler);
    const std::filesystem::path paper = spooler.home() / "carta.txt";
    std::ofstream(paper) << "earlier\n";
    launch.arguments = {"--no-intro", "--skip-pauses", "--print-to", paper.string()};
    TerminalUnderTest t(launch);
    run_to_menu_and_break(t, keys, "F.D.P MEDIO MENSILE DOPO RIF.=");
    if (HasFatalFailure()) return;
    t.expect_terminal_restored();
    std::ifstream in(paper, std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "earlier\n" + job_text(expected));
    EXPECT_EQ(spooler.completed_jobs() + spooler.pending_jobs(), 0);
}

// A file that cannot take the text (a full disk) is a printer reporting an error: error 57, at the
// job's end, when the file printer writes the job whole; stderr names the file whose last job is
// incomplete.
TEST(Printer, PrintToAFullDiskEndsWithError57) {
    testing_support::Session expected;
    script(expected, kPrintingRun);
    expected.host().fail_job_end({false, true, false});
    expected.run();
    std::string report_row = expected.end().report_row;
    ASSERT_EQ(report_row.rfind("Error 57 ", 0), 0u) << report_row;
    report_row.erase(report_row.find_last_not_of(' ') + 1);

    e2e::Launch launch;
    launch.arguments = {"--print-to", "/dev/full"};
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    type_lines(t, kPrintingRun);
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored(
        {report_row, "orvanto: " + console::error_meaning(console::kDeviceIoError),
         "orvanto: scrittura non riuscita su /dev/full: l'ultima stampa e' incompleta"});
}

struct Refusal {
    const char* what;
    void (*break_printing)(e2e::Spooler&, e2e::Launch&);
    machine::PrinterStatus status;   // what the port reports for it
    const char* why;                 // the line on stderr that says why
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

class PrinterRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(PrinterRefusal, EndsWithTheMappedErrorAndAReadableReportRow) {
    const std::vector<std::string> keys(kPrintingRun.begin(), kPrintingRun.begin() + 3);
    testing_support::Session expected;
    script(expected, keys);
    expected.host().fail_printer_at(0, GetParam().status);
    expected.run();
    ASSERT_FALSE(expected.end().report_row.empty()) << "the same failure ends the virtual run with a report";
    std::string report_row = expected.end().report_row;
    report_row.erase(report_row.find_last_not_of(' ') + 1);

    e2e::Spooler spooler;
    e2e::Launch launch = printing_to(spooler);
    GetParam().break_printing(spooler, launch);
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    type_lines(t, keys);
    EXPECT_EQ(t.wait_for_exit(), 0);
    // After the row, what it means, and why.
    const std::string meaning = "orvanto: " + console::error_meaning(expected.end().error_code);
    t.expect_terminal_restored({report_row, meaning, GetParam().why});
}

INSTANTIATE_TEST_SUITE_P(
    Printer, PrinterRefusal,
    testing::Values(Refusal{"QueueRejectingJobs",
                            [](e2e::Spooler& s, e2e::Launch&) { s.reject_jobs(); },
                            {false, true, false},
                            "orvanto: la coda di stampa orvanto-test rifiuta i lavori"},
                    Refusal{"ServerFrozen",
                            [](e2e::Spooler& s, e2e::Launch&) { s.freeze(); },
                            {false, false, true},
                            "orvanto: il server di stampa non risponde; per un file usa --print-to FILE"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

}   // namespace

namespace {

// The lines a `--print-to` file or a saved printout holds for the virtual machine's transcript.
std::string with_crlf(const std::string& text) {
    std::string bytes;
    for (const char ch : text) bytes += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return bytes;
}

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        files.push_back(entry.path());
    return files;
}

// After the server went away during a calculation: the program ended with error 57 where it found
// the job undeliverable (a line it could not send, or the job's end), the job's text is saved with
// exactly the lines printed so far, and stderr says where. `whole` is the same calculation on the
// virtual machine.
void expect_error_57_and_the_text_saved(TerminalUnderTest& t, const e2e::Spooler& spooler,
                                        testing_support::Session& whole) {
    const std::string job = with_crlf(whole.printed());
    const auto saved_files = files_in(spooler.home() / ".local/state/orvanto");
    ASSERT_EQ(saved_files.size(), 1u);
    const std::filesystem::path& saved_file = saved_files.front();
    EXPECT_TRUE(saved_file.filename().string().starts_with("stampa-")) << saved_file;
    std::ifstream in(saved_file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(job.rfind(saved, 0), 0u) << "the saved text is what was printed, from the job's start:\n"
                                       << saved;
    EXPECT_EQ(saved.back(), '\n') << "whole lines";

    // The same failure on the virtual machine: at the line end that ends the saved text, or at
    // the job's end when all of it was printed.
    testing_support::Session failed;
    script(failed, kPrintingRun);
    if (saved == job) {
        failed.host().fail_job_end({false, true, false});
    } else {
        const auto lines = std::count(saved.begin(), saved.end(), '\n');
        std::size_t line_end = std::string::npos;
        for (auto i = 0; i < lines; ++i) line_end = whole.host().printed().find('\n', line_end + 1);
        failed.host().fail_printer_at(line_end, {false, true, false});
    }
    failed.run(false);
    std::string report_row = failed.end().report_row;
    ASSERT_EQ(report_row.rfind("Error 57 ", 0), 0u) << report_row;
    report_row.erase(report_row.find_last_not_of(' ') + 1);
    t.expect_terminal_restored({report_row, "orvanto: " + console::error_meaning(console::kDeviceIoError),
                                "orvanto: la stampa non consegnata e' in " + saved_file.string()});
}

// The server goes away while a calculation prints, after its first lines.
TEST(Printer, AServerStoppedWhileACalculationPrintsEndsWithError57AndTheTextIsSaved) {
    testing_support::Session whole;
    script(whole, kPrintingRun);
    whole.run(false);

    e2e::Spooler spooler;
    e2e::Launch launch = printing_to(spooler);
    launch.columns = 200;   // the saved file's name on one row
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    // The group count and the instructions are printed as soon as they are answered.
    type_lines(t, {kPrintingRun.begin(), kPrintingRun.begin() + 3});
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (spooler.received_bytes() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_GT(spooler.received_bytes(), 0u) << "the first lines reached the server\n" << t.screen();
    spooler.stop();
    // The first group's line is printed as it is typed: its line is where the failure shows, most
    // often; were it the job's end, the second group would take the calculation there.
    type_lines(t, {kPrintingRun[3]});
    std::optional<int> status = t.wait_for_exit(5s);
    if (!status) {
        type_lines(t, {kPrintingRun[4]});
        status = t.wait_for_exit();
    }
    EXPECT_EQ(status, 0);
    expect_error_57_and_the_text_saved(t, spooler, whole);
}

// The server goes away once the results are printed, while they are shown: the job cannot be
// completed when the calculation returns, which is error 57 there, and the whole job is saved.
TEST(Printer, AServerStoppedAfterTheResultsWerePrintedEndsWithError57WhenTheCalculationReturns) {
    testing_support::Session whole;
    script(whole, kPrintingRun);
    whole.run(false);
    const std::size_t job_size = with_crlf(whole.printed()).size();

    e2e::Spooler spooler;
    e2e::Launch launch = printing_to(spooler);
    // The results stay until a key is typed: the server is stopped meanwhile.
    launch.columns = 200;
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    type_lines(t, kPrintingRun);
    ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
    const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
    while (spooler.received_bytes() < job_size && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(spooler.received_bytes(), job_size) << "the whole printout reached the server";
    spooler.stop();
    t.press("Enter");
    EXPECT_EQ(t.wait_for_exit(), 0) << t.screen();
    expect_error_57_and_the_text_saved(t, spooler, whole);
}

}   // namespace
