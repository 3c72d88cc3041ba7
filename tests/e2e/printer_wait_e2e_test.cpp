// A print server that keeps the program waiting, or no printer at all, in a real terminal: a frozen
// server (stopped with its connection open) is given up at the deadline with error 57, and a second
// Ctrl+C or the system's termination ends the program at once whatever the server does, the
// terminal restored and the job saved; with no printer at all the work goes on and the printout is
// kept in a file from its first byte; a printout that can be saved nowhere is shown on stderr; two
// programs printing to one --print-to file each write whole jobs.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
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
namespace fs = std::filesystem;

// Menu choice 4 with printing on: two groups of motors.
const std::vector<std::string> kPrintingRun = {"4", "s", "2", "5.5,4,3", "11,2,7"};
constexpr const char* kServerSilent = "; il server non risponde: potrebbe stamparla piu' tardi";

std::string job_of(const std::vector<std::string>& lines) {
    testing_support::Session session;
    for (const auto& line : lines) session.line(line);
    session.run(false);
    return host::view::printed_text(session.host().printed(), "\r\n");
}

void type_lines(TerminalUnderTest& t, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        t.type(line);
        t.press("Enter");
    }
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
    return files;
}

// The one printout saved in the state folder of `home`.
fs::path saved_printout(const fs::path& home) {
    const auto files = files_in(home / ".local/state/orvanto");
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files.front();
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The report row of error 57 where the job's end could not be completed, as the virtual machine
// writes it.
std::string report_row_of_a_failed_job_end() {
    testing_support::Session failed;
    for (const auto& line : kPrintingRun) failed.line(line);
    failed.host().fail_job_end({false, true, false});
    failed.run(false);
    std::string row = failed.end().report_row;
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// In real time, calculation 4 with printing, the whole printout handed to the server, which is
// frozen while the results show; the key that ends the results' pause then has the program wait
// for the server at the job's end, and say so on row 25.
class FrozenServer : public testing::Test {
protected:
    void SetUp() override {
        launch_.home = spooler_.home();
        launch_.environment = {spooler_.server_setting()};
        launch_.arguments = {"--no-intro", "--skip-pauses"};
        launch_.speed = 1;
        launch_.columns = 200;   // the saved file's name on one row
        t_.emplace(launch_);
        TerminalUnderTest& t = *t_;
        ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
        type_lines(t, kPrintingRun);
        ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
        const auto until = std::chrono::steady_clock::now() + e2e::kPatience;
        while (spooler_.received_bytes() < job_.size() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        ASSERT_EQ(spooler_.received_bytes(), job_.size()) << "the whole printout reached the server";
        spooler_.freeze();
        t.press("Enter");
        ended_results_ = std::chrono::steady_clock::now();
        ASSERT_TRUE(t.wait_until([](const std::string& screen) {
            return screen.find("Stampante: il server non risponde...") != std::string::npos;
        })) << t.screen();
        const std::vector<std::string> rows = t.rows();
        const std::string row_25 = rows.size() >= 25 ? rows[24] : "";
        EXPECT_EQ(row_25, std::string(60, ' ') + "Stampante: il server non risponde...")
            << "on row 25 of the screen, centred in the wide pane";
    }

    // The job is saved whole, with the remark that the server may still print it.
    void expect_saved(const std::vector<std::string>& rows_before) {
        const fs::path saved = saved_printout(spooler_.home());
        EXPECT_EQ(read(saved), job_);
        std::vector<std::string> rows = rows_before;
        rows.push_back("orvanto: la stampa non consegnata e' in " + saved.string() + kServerSilent);
        t_->expect_terminal_restored(rows);
    }

    e2e::Spooler spooler_;
    e2e::Launch launch_;
    std::optional<TerminalUnderTest> t_;
    const std::string job_ = job_of(kPrintingRun);
    std::chrono::steady_clock::time_point ended_results_;
};

// Ends well within the deadline: the wait was cut, not run out. The figure is recorded.
constexpr auto kAtOnce = 2s;

TEST_F(FrozenServer, ASecondCtrlCEndsTheProgramAtOnce) {
    if (HasFatalFailure()) return;
    t_->press("C-c");
    const auto sent = std::chrono::steady_clock::now();   // before tmux sends the key
    t_->press("C-c");
    EXPECT_EQ(t_->wait_for_exit(), 0);
    const double delay = seconds_since(sent);
    RecordProperty("exit_delay_s", std::to_string(delay));
    std::printf("exit %.3f s after the second Ctrl+C\n", delay);
    EXPECT_LT(delay, std::chrono::duration<double>(kAtOnce).count());
    expect_saved({});
}

TEST_F(FrozenServer, TerminationEndsTheProgramAtOnce) {
    if (HasFatalFailure()) return;
    const auto sent = std::chrono::steady_clock::now();
    t_->signal_program(SIGTERM);
    EXPECT_EQ(t_->wait_for_exit(), 0);
    const double delay = seconds_since(sent);
    RecordProperty("exit_delay_s", std::to_string(delay));
    std::printf("exit %.3f s after SIGTERM\n", delay);
    EXPECT_LT(delay, std::chrono::duration<double>(kAtOnce).count());
    expect_saved({});
}

// Left alone, the program gives the server up at the deadline: error 57 where the calculation
// returned, and the job saved; the server that goes on afterwards does not print it.
TEST_F(FrozenServer, LeftAloneTheJobsEndFailsAtTheDeadlineWithError57) {
    if (HasFatalFailure()) return;
    EXPECT_EQ(t_->wait_for_exit(), 0);
    const double delay = seconds_since(ended_results_);
    std::printf("error 57 %.3f s after the results' pause ended\n", delay);
    EXPECT_GE(delay, 5.0) << "the deadline";
    EXPECT_LT(delay, 15.0);
    expect_saved(
        {report_row_of_a_failed_job_end(), "orvanto: " + console::error_meaning(console::kDeviceIoError)});
    // The server that goes on was never given the document's end: it has no job to print.
    spooler_.thaw();
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (spooler_.printed().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(spooler_.printed(), "") << "the job given up is not printed";
}

// With no printer at all, the calculation runs to its results and the printout is kept, byte for
// byte, in a file named on stderr; the program ends as usual.
class NoPrinter : public testing::TestWithParam<const char*> {};

TEST_P(NoPrinter, TheResultsAreShownAndThePrintoutIsKeptInAFile) {
    e2e::TempDir home;
    e2e::Launch launch;
    launch.home = home.path();
    launch.columns = 200;
    launch.arguments = {"--no-intro"};
    if (std::string_view(GetParam()) == "NoServer")
        launch.environment = {"CUPS_SERVER=" + (home.path() / "no-server.sock").string()};
    else
        launch.preload = ORVANTO_WITHOUT_CUPS;
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    type_lines(t, kPrintingRun);
    ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
    ASSERT_TRUE(t.wait_until([](const std::string& screen) {
        return screen.find("FINE LAVORO") != std::string::npos;
    })) << "back at the menu\n"
        << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    const fs::path saved = saved_printout(home.path());
    EXPECT_EQ(read(saved), job_of(kPrintingRun));
    t.expect_terminal_restored({"orvanto: nessuna stampante: la stampa e' in " + saved.string()});
}

INSTANTIATE_TEST_SUITE_P(Printer, NoPrinter, testing::Values("NoServer", "LibraryMissing"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A state folder that cannot be used: the printout is shown on stderr once the terminal is
// restored, under the line that says why.
TEST(NoPrinter, APrintoutThatCanBeSavedNowhereFollowsItsLineOnStderr) {
    e2e::TempDir home;
    std::ofstream(home.path() / "state") << "a file, not a folder";
    e2e::Launch launch;
    launch.home = home.path();
    launch.columns = 200;
    launch.arguments = {"--no-intro"};
    launch.environment = {"CUPS_SERVER=" + (home.path() / "no-server.sock").string(),
                          "XDG_STATE_HOME=" + (home.path() / "state").string()};
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    // The group count's lines are printed as soon as it is answered; the break ends the run there.
    type_lines(t, {kPrintingRun.begin(), kPrintingRun.begin() + 3});
    ASSERT_TRUE(t.wait_for("5.5")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    std::vector<std::string> rows = {
        "orvanto: nessuna stampante, e la stampa non si puo' salvare: non posso creare "
        "la cartella " +
        (home.path() / "state/orvanto").string() + ": una parte del percorso non e' una cartella; eccola:"};
    testing_support::Session printed;
    for (auto line = kPrintingRun.begin(); line != kPrintingRun.begin() + 3; ++line) printed.line(*line);
    printed.run(false);
    const std::string text = host::view::printed_text(printed.host().printed(), "\n");
    ASSERT_FALSE(text.empty());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string row = text.substr(start, end - start);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    t.expect_terminal_restored(rows);
}

// Two programs printing 3000 motor groups each into one --print-to file at the same moment: the
// file holds each job whole, one after the other.
TEST(PrintTo, TwoProgramsPrintingToOneFileWriteWholeJobs) {
    constexpr int kGroups = 3000;
    const auto keys_of = [](const std::string& group) {
        std::vector<std::string> keys = {"4", "s", std::to_string(kGroups)};
        keys.insert(keys.end(), kGroups, group);
        return keys;
    };
    const std::vector<std::string> first = keys_of("5.5,4,3");
    const std::vector<std::string> second = keys_of("11,2,7");
    const std::string first_job = job_of(first);
    const std::string second_job = job_of(second);

    e2e::TempDir folder;
    const fs::path paper = folder.path() / "carta.txt";
    e2e::Launch launch;
    launch.arguments = {"--no-intro", "--skip-pauses", "--print-to", paper.string()};
    TerminalUnderTest a(launch);
    TerminalUnderTest b(launch);
    ASSERT_TRUE(a.wait_for("OPZIONE SCELTA?")) << a.screen();
    ASSERT_TRUE(b.wait_for("OPZIONE SCELTA?")) << b.screen();
    std::string pasted_a;
    std::string pasted_b;
    for (const auto& line : first) pasted_a += line + "\r";
    for (const auto& line : second) pasted_b += line + "\r";
    // In pieces that one tmux command can hold.
    const auto paste = [](TerminalUnderTest& t, const std::string& text) {
        constexpr std::size_t kPiece = 4000;
        for (std::size_t at = 0; at < text.size(); at += kPiece) t.type(text.substr(at, kPiece));
    };
    std::thread typing([&] { paste(a, pasted_a); });
    paste(b, pasted_b);
    typing.join();
    for (TerminalUnderTest* t : {&a, &b}) {
        ASSERT_TRUE(t->wait_for("POTENZA IMPEGNATA=", 120s)) << t->screen();
        t->press("Enter");
        ASSERT_TRUE(t->wait_for("OPZIONE SCELTA?")) << t->screen();
        t->press("C-c");
        EXPECT_EQ(t->wait_for_exit(), 0);
    }
    const std::string printed = read(paper);
    EXPECT_TRUE(printed == first_job + second_job || printed == second_job + first_job)
        << "the file holds " << printed.size() << " bytes for jobs of " << first_job.size() << " and "
        << second_job.size();
}

}   // namespace
