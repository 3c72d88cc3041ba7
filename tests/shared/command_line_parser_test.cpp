// Reading the command line: what each one asks for, and the one line that says what is wrong with a
// bad one.

#include "host/shared/command_line_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using host::shared::CommandLine;
using host::shared::Options;
using host::shared::parse_command_line;
using Action = Options::Action;

// Builds what main would receive: the program's name first, then the arguments, then a null
// pointer that the count leaves out. The strings are taken by value because argv needs pointers to
// writable characters.
CommandLine parse(std::vector<std::string> arguments) {
    // This has to come before the pointers are taken: inserting at the front moves the strings,
    // and pointers to their characters would no longer hold.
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
        // Has a default so that only the cases about pauses need to give it.
        bool skip_pauses = false;
    };
    // Of several actions the first one given wins, so -h before --version is Help, but of several
    // --print-to the last wins. --print-to takes the next word as its file even when it looks like
    // an option, so that option then has no effect: in --print-to --no-intro the intro stays on.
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
        // The arguments joined by spaces, to tell in a failure message which case it was; it stays
        // empty for the case with none.
        std::string what;
        for (const auto& argument : c.arguments) what += argument + " ";
        const CommandLine line = parse(c.arguments);
        // An empty error is what marks a good command line, so it is checked before the options
        // are.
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
    // The first mistake is the one reported, even with --help after it. In -hx the h is accepted
    // and only -x is named. An abbreviation is quoted as typed, so --print is not spelled out. A
    // lone - is an argument and not an option, and after -- even --help is one.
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
    // front() needs at least one argument in each case, so an empty command line cannot be added
    // to this table.
    for (const Case& c : cases) EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments.front();
}

}   // namespace
