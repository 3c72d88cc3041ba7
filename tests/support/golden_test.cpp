// The golden helpers on a scratch golden file: a difference fails and leaves the actual text
// beside the file, unless ORVANTO_UPDATE_GOLDEN=1, which rewrites the file and names it on stderr.

#include "support/golden.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

using testing_support::expect_golden;
using testing_support::golden_bytes;
using testing_support::golden_path;

// ORVANTO_UPDATE_GOLDEN set to `value`, or unset (nullptr). Windows has no setenv; there an empty
// value unsets the variable, which the golden helpers take the same way.
void set_update(const char* value) {
#ifdef _WIN32
    _putenv_s("ORVANTO_UPDATE_GOLDEN", value == nullptr ? "" : value);
#else
    if (value)
        setenv("ORVANTO_UPDATE_GOLDEN", value, 1);
    else
        unsetenv("ORVANTO_UPDATE_GOLDEN");
#endif
}

class ScratchGolden : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* update = std::getenv("ORVANTO_UPDATE_GOLDEN")) saved_ = update;
        std::ofstream(golden_path(name_), std::ios::binary) << "the golden text\n";
    }
    void TearDown() override {
        set_update(saved_ ? saved_->c_str() : nullptr);
        std::filesystem::remove(golden_path(name_));
        std::filesystem::remove(golden_path(name_) + ".new");
    }

    // The process id keeps test programs running at the same time from sharing one scratch file.
    const std::string name_ = "scratch_" + std::to_string(getpid()) + ".txt";
    std::optional<std::string> saved_;
};

TEST_F(ScratchGolden, ADifferenceFailsAndLeavesTheGoldenFile) {
    for (const char* update : {static_cast<const char*>(nullptr), "0", ""}) {
        set_update(update);
        EXPECT_NONFATAL_FAILURE(expect_golden(name_, "an edited text\n"), "golden transcript");
        EXPECT_EQ(golden_bytes(name_), "the golden text\n");
        EXPECT_EQ(golden_bytes(name_ + ".new"), std::nullopt);
    }
}

// What expect_golden lists on std::cerr while it runs.
std::string listed(const std::string& name, const std::string& actual) {
    std::ostringstream list;
    std::streambuf* const cerr = std::cerr.rdbuf(list.rdbuf());
    expect_golden(name, actual);
    // The old buffer must be back before list is destroyed, or std::cerr would keep a pointer to a
    // dead one.
    std::cerr.rdbuf(cerr);
    return list.str();
}

TEST_F(ScratchGolden, UpdateModeRewritesWhatDiffersAndNamesIt) {
    set_update("1");
    EXPECT_EQ(listed(name_, "the golden text\n"), "");
    EXPECT_EQ(listed(name_, "a new text\n"), golden_path(name_) + "\n");
    EXPECT_EQ(golden_bytes(name_), "a new text\n");

    set_update(nullptr);
    expect_golden(name_, "a new text\n");
}

}   // namespace
