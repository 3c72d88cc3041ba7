// The location numbers of the report row: every file of the calculations and the shell declares
// its own base, no two alike, and a failure is located at its file's base plus the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/location.h"

namespace {

namespace fs = std::filesystem;

// The program's sources, found from this test's own place in the tree.
const fs::path kSourceDir = fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";

std::vector<fs::path> sources_of(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSourceDir / folder))
        if (entry.path().extension() == ".cpp") files.push_back(entry.path());
    return files;
}

long line_count(const fs::path& file) {
    std::ifstream in(file);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

TEST(LocationBases, EveryFileOfTheCalculationsAndTheShellHasOneOfItsOwn) {
    const auto bases = console::location_bases();
    std::set<int> seen;
    for (const console::FileLocationBase& entry : bases) {
        SCOPED_TRACE(std::string(entry.file));
        EXPECT_TRUE(seen.insert(entry.base).second) << "base " << entry.base << " is declared twice";
        EXPECT_GE(entry.base, console::kLocationBlock);
        EXPECT_EQ(entry.base % console::kLocationBlock, 0);
        EXPECT_LT(line_count(fs::path(entry.file)), console::kLocationBlock) << "the file outgrows its block";
    }
    for (const char* folder : {"calc", "shell"})
        for (const fs::path& file : sources_of(folder)) {
            const auto declared = std::count_if(bases.begin(), bases.end(), [&](const auto& entry) {
                return fs::equivalent(fs::path(entry.file), file);
            });
            EXPECT_EQ(declared, 1) << file << " needs one console::LocationBase of its own";
        }
}

TEST(LocationBases, AFailureIsLocatedAtItsFilesBasePlusTheLine) {
    for (const console::FileLocationBase& entry : console::location_bases()) {
        const std::string file(entry.file);
        EXPECT_EQ(console::location_of({file.c_str(), 17}), entry.base + 17) << file;
    }
    // Only the very file: another file of the same name elsewhere has no base of its own.
    EXPECT_EQ(console::location_of({"elsewhere/calc/opening.cpp", 17}), 17);
    EXPECT_EQ(console::location_of(console::Where::current()), __LINE__);
}

}   // namespace
