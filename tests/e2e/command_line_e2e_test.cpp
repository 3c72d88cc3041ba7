// The program's command line as a user meets it: --help and --version answer without a terminal;
// a bad command line, or a --print-to file that cannot be opened, is one line on the standard
// error and status 2, with the terminal untouched; --no-intro starts at the menu.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "support/session.h"

namespace {

using e2e::TerminalUnderTest;
using namespace std::chrono_literals;

TEST(CommandLine, HelpAndVersionAnswerWithoutATerminal) {
    int status = -1;
    EXPECT_EQ(e2e::run_command({ORVANTO_PROGRAM, "--version"}, &status), "orvanto " ORVANTO_VERSION "\n");
    EXPECT_EQ(status, 0);
    const std::string help = e2e::run_command({ORVANTO_PROGRAM, "--help"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(help.rfind("Uso: orvanto [--no-intro] [--skip-pauses] [--print-to FILE]\n", 0), 0u) << help;
    EXPECT_NE(help.find("--print-to FILE"), std::string::npos) << help;
    EXPECT_EQ(e2e::run_command({ORVANTO_PROGRAM, "-h"}, &status), help) << "-h is --help";
    EXPECT_EQ(status, 0);
}

struct BadStart {
    const char* what;
    std::vector<std::string> arguments;
    std::string message;   // the line on the standard error
};

void PrintTo(const BadStart& start, std::ostream* out) {
    *out << start.what;
}

class BadStartTest : public testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, IsOneLineAndStatus2WithTheTerminalUntouched) {
    e2e::Launch launch;
    launch.arguments = GetParam().arguments;
    TerminalUnderTest t(launch);
    EXPECT_EQ(t.wait_for_exit(), 2);
    t.expect_terminal_restored({GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadStartTest,
    testing::Values(
        BadStart{
            "UnknownOption", {"--colour"}, "orvanto: opzione non valida: --colour (vedi orvanto --help)"},
        BadStart{"MissingFile",
                 {"--no-intro", "--print-to"},
                 "orvanto: manca il nome del file dopo --print-to (vedi orvanto --help)"},
        BadStart{"FileThatCannotBeOpened",
                 {"--print-to", "/nonexistent/f"},
                 "orvanto: non posso stampare su /nonexistent/f: il file o la cartella non esiste"},
        BadStart{"AFolder", {"--print-to", "/"}, "orvanto: non posso stampare su /: e' una cartella"}),
    [](const testing::TestParamInfo<BadStart>& info) { return std::string(info.param.what); });

// Opening the print file does not wait for a reader: a FIFO that nobody reads is refused at once.
TEST(CommandLine, AFifoThatNobodyReadsIsRefusedAtOnce) {
    e2e::TempDir folder;
    const std::string fifo = (folder.path() / "carta").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    e2e::Launch launch;
    launch.arguments = {"--print-to", fifo};
    launch.columns = 200;
    TerminalUnderTest t(launch);
    EXPECT_EQ(t.wait_for_exit(10s), 2);
    t.expect_terminal_restored(
        {"orvanto: non posso stampare su " + fifo + ": e' una FIFO che nessun programma sta leggendo"});
}

// In real time: without the intro's twenty-odd seconds, the menu is there at once.
TEST(CommandLine, NoIntroStartsAtTheMenu) {
    e2e::Launch launch;
    launch.speed = 1;
    launch.arguments = {"--no-intro"};
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    EXPECT_FALSE(e2e::has_braille(t.screen()));
    t.type(testing_support::exit_option());
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("Vuoi continuare-(s/n)?")) << t.screen();
    t.press("C-c");
    EXPECT_EQ(t.wait_for_exit(), 0);
    t.expect_terminal_restored();
}

}   // namespace
