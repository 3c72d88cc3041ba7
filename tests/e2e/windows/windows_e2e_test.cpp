// orvanto.exe as a user sees it in a console under Wine, in a real terminal: the intro's length and
// its tones, the menu and one whole calculation of each menu choice with the screens of the
// terminal edition, printing through the Windows spooler to a real print server byte for byte, no
// server (the printout kept in a file), the printout saved when the server goes away before the job's end
// (error 57), the second Ctrl+C, the end of the session, and the terminal handed back. Wine runs in the
// project's own prefix (tools/wine-run) with a sound device that writes to a file, so that Wine has
// no device errors to show.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/spooler.h"
#include "e2e/terminal_under_test.h"
#include "host/shared/tone_renderer.h"
#include "host/view/printed_text.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;
using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

constexpr auto kTick = std::chrono::duration<double>(65536.0 / 1193182);
// Wine starts its server and the program's libraries first: slow on a busy machine.
constexpr auto kStart = 90s;

// Wine's own processes (its server, its services) outlive a program by a few seconds and keep the
// environment of the program that started them, the print server's among it: each test starts
// with none left.
void end_wines_processes() {
    int status = 0;
    e2e::run_command({"env", "WINEPREFIX=" ORVANTO_WINE_PREFIX, "wineserver", "-k"}, &status, true);
    e2e::run_command({"env", "WINEPREFIX=" ORVANTO_WINE_PREFIX, "wineserver", "-w"}, &status, true);
}

e2e::Launch under_wine(const fs::path& home, std::vector<std::string> arguments) {
    end_wines_processes();
    e2e::record_sound(home, home / "speaker.raw");
    e2e::Launch launch;
    launch.arguments = {ORVANTO_WINDOWS_PROGRAM};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    launch.speed = 1;
    launch.home = home;
    launch.environment = {"WINEPREFIX=" ORVANTO_WINE_PREFIX};
    return launch;
}

// The menu of a program just started is shown and its console has the keys to itself, so that the
// keys typed ahead go to the program alone (see wait_until_unechoed).
bool ready_at_the_menu(TerminalUnderTest& t) {
    return t.wait_for("OPZIONE SCELTA?", kStart) && t.wait_until_unechoed();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The screen part of a golden transcript ("screen at the final pause:" up to "printer:"), or the
// whole file when it is a screen alone.
std::vector<std::string> golden_screen(const std::string& name) {
    std::vector<std::string> lines = lines_of(e2e::golden(name));
    if (!lines.empty() && lines.front() == "screen at the final pause:") {
        lines.erase(lines.begin());
        const auto printer = std::find(lines.begin(), lines.end(), "printer:");
        lines.erase(printer, lines.end());
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> shown_rows(TerminalUnderTest& t) {
    std::vector<std::string> rows = t.rows();
    rows.resize(25);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// What the program must leave behind in the terminal that shows Wine's console: the terminal's
// modes as they were, the cursor visible, and the shell's line after the program with no colour or
// attribute left on. (Wine does not show the shell's lines from before the program again when the
// console's former screen buffer is made active; Windows' own console does.)
void expect_console_handed_back(TerminalUnderTest& t) {
    EXPECT_EQ(t.modes_after(), t.modes_before()) << "terminal modes";
    EXPECT_EQ(t.pane_format("#{cursor_flag}"), "1") << "cursor visible";
    ASSERT_TRUE(t.wait_for("after", 10s)) << t.screen();
    const std::vector<std::string> rows = t.rows();
    const auto after = std::find(rows.begin(), rows.end(), "after");
    ASSERT_NE(after, rows.end()) << t.screen();
    const auto styled = t.styled_rows();
    const auto row = static_cast<std::size_t>(after - rows.begin());
    ASSERT_GT(styled.size(), row);
    for (const e2e::CellStyle& cell : styled[row]) {
        EXPECT_EQ(cell.foreground, -1);
        EXPECT_EQ(cell.background, -1);
        EXPECT_FALSE(cell.bold || cell.blink || cell.reverse);
    }
}

TEST(Windows, TheIntroLastsItsTicksAndTheMenuIsTheTerminalEditions) {
    e2e::TempDir home;
    TerminalUnderTest t(under_wine(home.path(), {}));
    ASSERT_TRUE(t.wait_until(e2e::has_braille, kStart)) << t.screen();
    const auto first_frame = std::chrono::steady_clock::now();
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?", 60s)) << t.screen();
    const std::chrono::duration<double> menu_after = std::chrono::steady_clock::now() - first_frame;
    EXPECT_NEAR(menu_after / kTick, 425.0, 1.0) << menu_after.count() << " s";

    const std::string exit = testing_support::exit_option();
    t.type(exit);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA? " + exit)) << t.screen();
    EXPECT_EQ(shown_rows(t), golden_screen("main_menu.txt"));
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("Vuoi continuare-(s/n)?")) << t.screen();
    t.type("n");
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("SALVE DALLA orvanto")) << t.screen();
    EXPECT_EQ(t.wait_for_exit(30s), 0);
    expect_console_handed_back(t);

    // The intro's tones reached the sound device through waveOut: the speaker's square wave.
    std::ifstream recording(home.path() / "speaker.raw", std::ios::binary);
    int high = 0;
    int low = 0;
    for (std::int16_t sample = 0; recording.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        high += sample == host::shared::ToneRenderer::kAmplitude;
        low += sample == -host::shared::ToneRenderer::kAmplitude;
    }
    EXPECT_GT(high, 1000);
    EXPECT_GT(low, 1000);
}

struct Calculation {
    const char* golden;
    const char* choice;
    std::vector<std::string> answers;   // the first, to the printing question, is "n"
};

// One whole calculation of each menu choice, its answers typed ahead at the menu as a user who knows
// them would: with --skip-pauses each typed key ends a pause and stays for the question. The final
// screen is the terminal edition's golden one; Escape, which leaves the menu's empty line as it
// is, ends the final pause.
TEST(Windows, EachCalculationShowsTheTerminalEditionsScreens) {
    const Calculation calculations[] = {
        {"line_end_038kv_120_screen.txt", "1", {"n", "1", "0.2,100,0.38,.75", "5,4"}},
        {"radial_20kv_results.txt", "2", {"n", "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"}},
        {"power_factor_one_condition.txt", "3", {"n", "1", "100,100,1"}},
        {"motor_one_group.txt", "4", {"n", "1", "5.5,4,3"}},
    };
    e2e::TempDir home;
    TerminalUnderTest t(under_wine(home.path(), {"--no-intro", "--skip-pauses"}));
    for (const Calculation& c : calculations) {
        SCOPED_TRACE(c.golden);
        ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
        t.type(c.choice);
        t.press("Enter");
        for (const std::string& answer : c.answers) {
            t.type(answer);
            t.press("Enter");
        }
        const std::vector<std::string> golden = golden_screen(c.golden);
        ASSERT_TRUE(t.wait_until([&](const std::string&) { return shown_rows(t) == golden; }, 60s))
            << t.screen();
        t.press("Escape");
    }
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(30s), 0);
    expect_console_handed_back(t);
}

// Menu choice 4 with printing on: two groups of motors.
const std::vector<std::string> kPrintingRun = {"4", "s", "2", "5.5,4,3", "11,2,7"};

void type_lines(TerminalUnderTest& t, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        t.type(line);
        t.press("Enter");
    }
}

// What the same keys print on the virtual machine, as a spooler's job gets it.
std::string expected_job() {
    testing_support::Session session;
    for (const std::string& line : kPrintingRun) session.line(line);
    session.run(false);
    return host::view::printed_text(session.host().printed(), "\r\n");
}

e2e::Launch printing_to(const e2e::Spooler& spooler) {
    e2e::Launch launch = under_wine(spooler.home(), {"--no-intro", "--skip-pauses"});
    launch.environment.push_back(spooler.server_setting());
    launch.columns = 200;   // the saved file's name on one row
    return launch;
}

// The saved printout that the line `said` of the screen names as Windows sees it, on drive C: of
// Wine's prefix; empty when the screen has no such line.
fs::path saved_file(const std::string& screen, const std::string& said) {
    const std::size_t at = screen.find(said);
    EXPECT_NE(at, std::string::npos) << screen;
    if (at == std::string::npos) return {};
    std::string name = screen.substr(at + said.size(), screen.find('\n', at) - at - said.size());
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path saved = fs::path(ORVANTO_WINE_PREFIX) / "drive_c" / name;
    EXPECT_EQ(saved.parent_path().filename(), "orvanto");
    EXPECT_TRUE(saved.filename().string().starts_with("stampa-")) << saved;
    return saved;
}

// A calculation's printout reaches the print server through Wine's spooler as one RAW job holding
// exactly what the program printed.
TEST(Windows, ACalculationsPrintoutReachesThePrintServerByteForByte) {
    const std::string job = expected_job();
    e2e::Spooler spooler;
    TerminalUnderTest t(printing_to(spooler));
    ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
    type_lines(t, kPrintingRun);
    ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
    t.press("Escape");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    ASSERT_TRUE(t.wait_until([&](const std::string&) { return spooler.printed() == job; }, 60s))
        << spooler.printed();
    EXPECT_TRUE(spooler.wait_until_idle(30s));
    EXPECT_EQ(spooler.completed_jobs(), 1);
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(30s), 0);
    expect_console_handed_back(t);
}

// The server goes away while the results are shown: the spooler cannot deliver the job when the
// calculation returns, which is error 57 there; the whole printout is saved in the user's local
// application data and stderr says where, after the report row.
TEST(Windows, AServerStoppedBeforeTheJobsEndIsError57AndThePrintoutIsSaved) {
    const std::string job = expected_job();
    e2e::Spooler spooler;
    TerminalUnderTest t(printing_to(spooler));
    ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
    type_lines(t, kPrintingRun);
    ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
    spooler.stop();
    t.press("Escape");
    EXPECT_EQ(t.wait_for_exit(60s), 0) << t.screen();
    ASSERT_TRUE(t.wait_for("after", 10s)) << t.screen();

    const std::string screen = t.screen();
    EXPECT_NE(screen.find("Error 57 "), std::string::npos) << screen;
    const fs::path saved = saved_file(screen, "orvanto: la stampa non consegnata e' in C:\\");
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), job);
    fs::remove(saved);
    expect_console_handed_back(t);
}

// No print server at all: Wine has no printer, so the printout is kept in a new file in the user's
// local application data from its first byte, the results are shown as usual, and stderr names the
// file once the run is over.
TEST(Windows, WithNoPrinterThePrintoutIsKeptAndTheWorkGoesOn) {
    const std::string job = expected_job();
    e2e::TempDir home;
    e2e::Launch launch = under_wine(home.path(), {"--no-intro", "--skip-pauses"});
    launch.environment.push_back("CUPS_SERVER=" + (home.path() / "no-server").string());
    launch.columns = 200;   // the saved file's name on one row
    TerminalUnderTest t(launch);
    ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
    type_lines(t, kPrintingRun);
    ASSERT_TRUE(t.wait_for("POTENZA IMPEGNATA=")) << t.screen();
    t.press("Escape");
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(30s), 0) << t.screen();
    ASSERT_TRUE(t.wait_for("after", 10s)) << t.screen();
    const std::string screen = t.screen();
    EXPECT_EQ(screen.find("Error "), std::string::npos) << screen;
    const fs::path saved = saved_file(screen, "orvanto: nessuna stampante: la stampa e' in C:\\");
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), job);
    fs::remove(saved);
    expect_console_handed_back(t);
}

// Ctrl+C is the break: once the program takes it at a question it ends through its end
// sequence; a second one while the first is pending ends it at once, even in a pause.
TEST(Windows, ASecondCtrlCEndsTheProgramAtOnce) {
    e2e::TempDir home;
    TerminalUnderTest t(under_wine(home.path(), {"--no-intro"}));
    ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
    type_lines(t, {"4"});   // the calculation's description, a long pause
    ASSERT_TRUE(t.wait_for("IL SEGUENTE PROGRAMMA")) << t.screen();
    t.press("C-c");
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(t.wait_for_exit(1s)) << "the first break waits for the pause to end";
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(30s), 0) << t.screen();
    expect_console_handed_back(t);
}

// A private X server: Wine makes windows only with one, and the program hears of the end of the
// session through a hidden window.
class XServer {
public:
    XServer() {
        int number[2];
        if (pipe(number) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(number[1], 3);
            const int null = open("/dev/null", O_RDWR);
            for (const int fd : {0, 1, 2}) dup2(null, fd);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        char digits[16] = {};
        const ssize_t got = read(number[0], digits, sizeof digits - 1);   // its number once it is up
        close(number[0]);
        if (got <= 0) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + std::to_string(std::stoi(digits));
    }
    ~XServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// Logging off or shutting down: the system tells the program's hidden window that the session
// ends, and the program ends through its end sequence, the console handed back, before the
// system ends it.
TEST(Windows, TheEndOfTheSessionEndsTheRunThroughItsEndSequence) {
    const XServer x;
    e2e::TempDir home;
    e2e::Launch launch = under_wine(home.path(), {"--no-intro"});
    launch.environment.push_back("DISPLAY=" + x.display());
    TerminalUnderTest t(launch);
    ASSERT_TRUE(ready_at_the_menu(t)) << t.screen();
    int status = -1;
    e2e::run_command({"env", "WINEPREFIX=" ORVANTO_WINE_PREFIX, "WINEDEBUG=-all", "DISPLAY=" + x.display(),
                      "wineboot", "--end-session"},
                     &status, true);
    EXPECT_EQ(t.wait_for_exit(30s), 0) << t.screen();
    expect_console_handed_back(t);
}

}   // namespace
