// The command line's help and version.

#include "host/shared/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/calculations.h"

namespace {

TEST(CommandLine, TheHelpNamesTheOptionsTheEnvironmentAndEachCalculation) {
    const std::string help(host::shared::help_text());
    for (const char* option : {"--no-intro", "--skip-pauses", "--print-to FILE", "--help", "-h", "--version",
                               "ORVANTO_GRAPHICS", "XDG_STATE_HOME"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // One line for each calculation of the menu, numbered as its option: "  1  ...", "  2  ...".
    std::istringstream lines(help);
    std::vector<std::string> numbered;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        const std::size_t digits = line.find_first_not_of("0123456789", 2);
        if (line.starts_with("  ") && digits > 2 && digits != std::string::npos &&
            line.substr(digits).starts_with("  "))
            numbered.push_back(line.substr(2, digits - 2));
    }
    std::vector<std::string> options;
    for (std::size_t option = 1; option <= shell::kCalculationCount; ++option)
        options.push_back(std::to_string(option));
    EXPECT_EQ(numbered, options) << help;
    EXPECT_EQ(host::shared::version_text().rfind("orvanto ", 0), 0u);
}

}   // namespace
