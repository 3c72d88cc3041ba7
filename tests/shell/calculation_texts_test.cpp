// The texts that describe the calculations to people, against the menu's table: the manual page,
// the package's description, the README, the user guide and the browser edition's page each name
// every calculation of the table, numbered as its option, and the exit option after them. A row
// added to the table fails here until each of them has the calculation. (The help's lines are held
// by tests/terminal/command_line_test.cpp.)

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shell/calculations.h"

namespace {

using shell::kCalculationCount;
using shell::kExitOption;

std::string source_file(const char* name) {
    std::ifstream in(std::filesystem::path(ORVANTO_SOURCE_DIR) / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The text with each run of blanks and line ends as one blank, as a reader sees a wrapped paragraph.
std::string flowed(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const bool blank = ch == ' ' || ch == '\n' || ch == '\t';
        if (!blank)
            out += ch;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// How the guides count the calculations; the menu has room for five.
std::string in_words(std::size_t count) {
    constexpr std::array<const char*, 6> kWords{"no", "one", "two", "three", "four", "five"};
    return count < kWords.size() ? kWords[count] : "more than five";
}

std::vector<std::string_view> summaries() {
    return std::apply([](const auto&... rows) { return std::vector<std::string_view>{rows.summary...}; },
                      shell::kCalculations);
}

// Each calculation's summary, in the flowed `text`, and the count in words before "calculations".
void expect_every_summary(const std::string& text, std::string_view counted, const char* where) {
    for (const std::string_view summary : summaries())
        EXPECT_NE(text.find(summary), std::string::npos) << where << " does not name " << summary;
    const std::string count = std::string(counted) + " " + in_words(kCalculationCount) + " calculations";
    EXPECT_NE(text.find(count), std::string::npos) << where << " has no \"" << count << "\"";
}

// The numbers of the lines of `text` that `pattern`'s first group numbers, in order.
std::vector<std::string> numbers(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

std::vector<std::string> options_and_exit() {
    std::vector<std::string> options;
    for (std::size_t option = 1; option <= kExitOption; ++option) options.push_back(std::to_string(option));
    return options;
}

TEST(CalculationTexts, TheManualPageHasAnEntryForEachOptionAndNamesEachCalculation) {
    const std::string page = source_file("docs/orvanto.1");
    // The entries of the menu's options: ".TP", ".B N", then the option's text (in lower case but
    // for its abbreviations) and what the choice asks and gives.
    const std::regex entry(R"(\.TP\n\.B (\d+)\n([^\n]*))");
    std::vector<std::string> entries;
    for (std::sregex_iterator it(page.begin(), page.end(), entry), end; it != end; ++it) {
        entries.push_back((*it)[1]);
        const std::size_t option = std::stoul((*it)[1]);
        const std::string first_line = lower((*it)[2].str());
        const std::string named =
            option <= kCalculationCount ? lower(shell::kOptionTexts[option - 1]) + ":" : "fine lavoro:";
        EXPECT_TRUE(first_line.starts_with(named)) << "entry " << option << ": " << (*it)[2];
    }
    EXPECT_EQ(entries, options_and_exit());
    const std::string english = flowed(page.substr(page.find(".SH SUMMARY (ENGLISH)")));
    expect_every_summary(english, "a menu of", "the manual page's summary");
}

TEST(CalculationTexts, ThePackageDescriptionNamesEachCalculation) {
    const std::string cmake = source_file("cmake/packaging.cmake");
    const std::size_t start = cmake.find("set(CPACK_PACKAGE_DESCRIPTION [=[");
    ASSERT_NE(start, std::string::npos);
    expect_every_summary(flowed(cmake.substr(start, cmake.find("]=]", start) - start)), "offers",
                         "the package's description");
}

TEST(CalculationTexts, TheReadmeNamesEachCalculationAndTheMenusOptions) {
    const std::string readme = flowed(source_file("README.md"));
    expect_every_summary(readme, "a title menu and", "README.md");
    const std::string exit = std::to_string(kExitOption);
    EXPECT_NE(readme.find("type a number from 1 to " + exit + " and Enter. " + exit + " asks"),
              std::string::npos)
        << "README.md: the menu's options";
    EXPECT_NE(readme.find("the options and the " + in_words(kCalculationCount) + " calculations"),
              std::string::npos)
        << "README.md: --help";
}

TEST(CalculationTexts, TheUserGuideHasARowForEachCalculation) {
    const std::string guide = source_file("docs/USING.md");
    const std::size_t start = guide.find("## The calculations");
    ASSERT_NE(start, std::string::npos);
    const std::string section = guide.substr(start, guide.find("\n## ", start + 1) - start);
    std::vector<std::string> options = options_and_exit();
    options.pop_back();
    EXPECT_EQ(numbers(section, std::regex(R"(\n\| (\d+) [^|]+\|)")), options)
        << "the rows of the table of calculations";
}

TEST(CalculationTexts, TheBrowserPageListsEachCalculationAndTheMenusOptions) {
    const std::string page = source_file("web/index.html");
    const std::size_t start = page.find("<h2>I calcoli</h2>");
    ASSERT_NE(start, std::string::npos);
    const std::string section = page.substr(start, page.find("<h2>", start + 1) - start);
    const std::string exit = std::to_string(kExitOption);
    EXPECT_NE(flowed(section).find("un numero da 1 a " + exit + " e Invio"), std::string::npos)
        << "the menu's options";
    EXPECT_NE(section.find("</ol>\n      <p>" + exit + " chiede"), std::string::npos) << "the exit option";
    std::size_t items = 0;
    for (std::size_t at = section.find("<li>"); at != std::string::npos; at = section.find("<li>", at + 1))
        ++items;
    EXPECT_EQ(items, kCalculationCount) << "one item for each calculation";
}

}   // namespace
