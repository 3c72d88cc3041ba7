// The command line's help and version.

#include "host/shared/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/calculations.h"

namespace {

// The calculations' lines of a help, numbered as their menu options: "  1  ...", "  2  ...".
std::vector<std::string> numbered_lines(const std::string& help) {
    std::istringstream lines(help);
    std::vector<std::string> numbered;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        const std::size_t digits = line.find_first_not_of("0123456789", 2);
        if (line.starts_with("  ") && digits > 2 && digits != std::string::npos &&
            line.substr(digits).starts_with("  "))
            numbered.push_back(line);
    }
    return numbered;
}

// One line for each calculation of the menu, numbered as its option, as the menu's table says it:
// "  1  linea con carico ...".
std::vector<std::string> table_lines() {
    std::vector<std::string> table;
    std::apply(
        [&](const auto&... rows) {
            ((table.push_back("  " + std::to_string(table.size() + 1) + "  " + std::string(rows.help_line))),
             ...);
        },
        shell::kCalculations);
    return table;
}

TEST(CommandLine, TheHelpNamesTheOptionsTheEnvironmentAndEachCalculation) {
    using host::shared::Edition;
    constexpr std::array<const char*, 6> kWords{"nessun", "un", "due", "tre", "quattro", "cinque"};
    ASSERT_LT(shell::kCalculationCount, kWords.size()) << "the menu has room for five calculations";
    // Each edition names its own printer and where it saves an undelivered printout.
    for (const auto& [edition, names] :
         {std::pair{Edition::Terminal,
                    std::vector<std::string>{"CUPS", "ORVANTO_GRAPHICS", "XDG_STATE_HOME"}},
          std::pair{Edition::Windows, std::vector<std::string>{"di Windows", "%LOCALAPPDATA%\\orvanto"}}}) {
        const std::string help = host::shared::help_text(edition);
        std::vector<std::string> expected = {"--no-intro", "--skip-pauses", "--print-to FILE", "--help",
                                             "-h",         "--version"};
        expected.insert(expected.end(), names.begin(), names.end());
        for (const std::string& name : expected) EXPECT_NE(help.find(name), std::string::npos) << name;
        EXPECT_EQ(numbered_lines(help), table_lines()) << help;
        EXPECT_NE(help.find(std::string(": ") + kWords[shell::kCalculationCount] + " calcol"),
                  std::string::npos)
            << help;
    }
    EXPECT_EQ(host::shared::help_text(Edition::Windows).find("XDG_STATE_HOME"), std::string::npos);
    EXPECT_EQ(host::shared::version_text().rfind("orvanto ", 0), 0u);
}

}   // namespace
