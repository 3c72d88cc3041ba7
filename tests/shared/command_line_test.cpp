// The command line's help and version.

#include "host/shared/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/calculations.h"

namespace {

TEST(CommandLine, TheHelpNamesTheOptionsTheEnvironmentAndEachCalculation) {
    const std::string help(host::shared::help_text());
    for (const char* option : {"--no-intro", "--skip-pauses", "--print-to FILE", "--help", "-h", "--version",
                               "ORVANTO_GRAPHICS", "XDG_STATE_HOME"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // One line for each calculation of the menu, numbered as its option, as the menu's table says
    // it: "  1  linea con carico ...", and their count in words.
    std::istringstream lines(help);
    std::vector<std::string> numbered;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        const std::size_t digits = line.find_first_not_of("0123456789", 2);
        if (line.starts_with("  ") && digits > 2 && digits != std::string::npos &&
            line.substr(digits).starts_with("  "))
            numbered.push_back(line);
    }
    std::vector<std::string> table;
    std::apply(
        [&](const auto&... rows) {
            ((table.push_back("  " + std::to_string(table.size() + 1) + "  " + std::string(rows.help_line))),
             ...);
        },
        shell::kCalculations);
    EXPECT_EQ(numbered, table) << help;
    constexpr std::array<const char*, 6> kWords{"nessun", "un", "due", "tre", "quattro", "cinque"};
    ASSERT_LT(shell::kCalculationCount, kWords.size()) << "the menu has room for five calculations";
    EXPECT_NE(help.find(std::string(": ") + kWords[shell::kCalculationCount] + " calcol"), std::string::npos)
        << help;
    EXPECT_EQ(host::shared::version_text().rfind("orvanto ", 0), 0u);
}

}   // namespace
