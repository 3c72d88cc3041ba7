// The terminal edition's command line: what each one asks for, and the one line that says what is
// wrong with a bad one.

#include "host/terminal/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/calculations.h"

namespace {

using host::terminal::CommandLine;
using host::terminal::Options;
using host::terminal::parse_command_line;
using Action = Options::Action;

// Builds the argument vector a program's main receives, so a case lists just what follows the
// program name: {"--no-intro"} becomes a count of 2 and the pointers to "orvanto", "--no-intro"
// and a closing null, which the count leaves out. The name goes in before any pointer is taken,
// since inserting moves the strings. They live only until the return, so a result pointing into
// them would dangle in the checks.
CommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "orvanto");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

TEST(CommandLine, GoodOnesGiveTheirOptions) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        bool intro;
        std::optional<std::string> print_to;
        // Defaulted so that rows which don't concern the pauses can leave it out; those rows still
        // check that it stays false.
        bool skip_pauses = false;
    };
    // A repeated --print-to keeps the last name (a, then b, gives b), while between help and
    // version the first one given decides the action.
    const Case cases[] = {
        {{}, Action::Run, true, std::nullopt},
        {{"--no-intro"}, Action::Run, false, std::nullopt},
        {{"--print-to", "carta.txt"}, Action::Run, true, "carta.txt"},
        {{"--print-to=carta.txt"}, Action::Run, true, "carta.txt"},
        {{"--print-to", "--no-intro"}, Action::Run, true, "--no-intro"},   // a file of that name
        {{"--no-intro", "--print-to", "a"}, Action::Run, false, "a"},
        {{"--print-to", "a", "--no-intro"}, Action::Run, false, "a"},
        {{"--print-to", "a", "--print-to", "b"}, Action::Run, true, "b"},
        {{"--no"}, Action::Run, false, std::nullopt},   // an unambiguous abbreviation
        {{"--"}, Action::Run, true, std::nullopt},
        {{"--skip-pauses"}, Action::Run, true, std::nullopt, true},
        {{"--skip"}, Action::Run, true, std::nullopt, true},
        {{"--no-intro", "--skip-pauses", "--print-to", "a"}, Action::Run, false, "a", true},
        {{"--print-to", "--skip-pauses"}, Action::Run, true, "--skip-pauses", false},
        {{"--help"}, Action::Help, true, std::nullopt},
        {{"-h"}, Action::Help, true, std::nullopt},
        {{"-h", "--version"}, Action::Help, true, std::nullopt},
        {{"--version", "-h"}, Action::Version, true, std::nullopt},
        {{"--version"}, Action::Version, true, std::nullopt},
        {{"--version", "--help"}, Action::Version, true, std::nullopt},
        {{"--help", "--version"}, Action::Help, true, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const auto& argument : c.arguments) what += argument + " ";
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.error, "") << what;
        EXPECT_EQ(line.options.action, c.action) << what;
        EXPECT_EQ(line.options.intro, c.intro) << what;
        EXPECT_EQ(line.options.print_to, c.print_to) << what;
        EXPECT_EQ(line.options.skip_pauses, c.skip_pauses) << what;
    }
}

TEST(CommandLine, BadOnesSayWhatIsWrongInOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Parsing goes on after a help option, so "-h carta.txt" is still an error, and the first
    // error found is the one reported: --bogus, not the --help behind it. Letters behind one dash
    // are taken singly: in "-hx" the h passes and the message names -x. An abbreviation is quoted
    // as typed, "--print".
    const Case cases[] = {
        {{"--bogus"}, "opzione non valida: --bogus"},
        {{"--no-intro", "--bogus", "--help"}, "opzione non valida: --bogus"},
        {{"-x"}, "opzione non valida: -x"},
        {{"-H"}, "opzione non valida: -H"},
        {{"-hx"}, "opzione non valida: -x"},
        {{"-h", "carta.txt"}, "argomento inatteso: carta.txt"},
        {{"--no-intro=1"}, "opzione non valida: --no-intro=1"},
        {{"--print-to"}, "manca il nome del file dopo --print-to"},
        {{"--no-intro", "--print"}, "manca il nome del file dopo --print"},
        {{"carta.txt"}, "argomento inatteso: carta.txt"},
        {{"--no-intro", "-"}, "argomento inatteso: -"},
        {{"--", "--help"}, "argomento inatteso: --help"},
    };
    // Each row needs at least one argument, because front() on an empty vector is undefined.
    for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments.front();
}

TEST(CommandLine, TheHelpNamesTheOptionsTheEnvironmentAndEachCalculation) {
    const std::string help(host::terminal::help_text());
    for (const char* option : {"--no-intro", "--skip-pauses", "--print-to FILE", "--help", "-h", "--version",
                               "ORVANTO_GRAPHICS", "XDG_STATE_HOME"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // One line for each calculation of the menu, numbered as its option, as the menu's table says
    // it: "  1  linea con carico ...", and their count in words.
    std::istringstream lines(help);
    std::vector<std::string> numbered;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        // Skips the two-column indent and finds where the number stops: 3 in "  1  linea", but 2
        // in an option's line, which has no digits there. A line of digits alone, or one too
        // short, gives npos, which must be ruled out before substr, as substr would throw.
        const std::size_t digits = line.find_first_not_of("0123456789", 2);
        if (line.starts_with("  ") && digits > 2 && digits != std::string::npos &&
            line.substr(digits).starts_with("  "))
            numbered.push_back(line);
    }
    std::vector<std::string> table;
    // The fold runs left to right, so the table's size before each push gives the option number: 1
    // for the first row, then 2.
    std::apply(
        [&](const auto&... rows) {
            ((table.push_back("  " + std::to_string(table.size() + 1) + "  " + std::string(rows.help_line))),
             ...);
        },
        shell::kCalculations);
    EXPECT_EQ(numbered, table) << help;
    constexpr std::array<const char*, 6> kWords{"nessun", "un", "due", "tre", "quattro", "cinque"};
    // Stops the test here, because the count indexes kWords next; a sixth calculation needs
    // another word first.
    ASSERT_LT(shell::kCalculationCount, kWords.size()) << "the menu has room for five calculations";
    // "calcol" fits both calcolo and calcoli; a count of 4 looks for ": quattro calcol".
    EXPECT_NE(help.find(std::string(": ") + kWords[shell::kCalculationCount] + " calcol"), std::string::npos)
        << help;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(host::terminal::version_text().rfind("orvanto ", 0), 0u);
}

}   // namespace
