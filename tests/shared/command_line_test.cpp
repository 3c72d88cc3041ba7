// The command line's help and version.

#include "host/shared/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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
            numbered.push_back(line.substr(2, digits - 2));
    }
    return numbered;
}

TEST(CommandLine, TheHelpNamesTheOptionsTheEnvironmentAndEachCalculation) {
    using host::shared::Edition;
    std::vector<std::string> options;
    for (std::size_t option = 1; option <= shell::kCalculationCount; ++option)
        options.push_back(std::to_string(option));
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
        EXPECT_EQ(numbered_lines(help), options) << help;
    }
    EXPECT_EQ(host::shared::help_text(Edition::Windows).find("XDG_STATE_HOME"), std::string::npos);
    EXPECT_EQ(host::shared::version_text().rfind("orvanto ", 0), 0u);
}

}   // namespace
