/*
 * Compares a test's text with a stored file, byte for byte, and settles what happens when they
 * differ. expect_golden reads the file, lets update_golden overwrite it if the environment asks
 * for that, and otherwise reports a failure, leaving a .new copy when the file was missing. Binary
 * mode keeps line ends untranslated.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace testing_support {

std::string golden_path(std::string_view name) {
    return std::string(ORVANTO_GOLDEN_DIR) + "/" + std::string(name);
}

std::optional<std::string> golden_bytes(std::string_view name) {
    std::ifstream in(golden_path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_new_golden(std::string_view name, const std::string& actual) {
    std::ofstream(golden_path(name) + ".new", std::ios::binary) << actual;
}

bool update_golden(std::string_view name, const std::string& actual) {
    const char* update = std::getenv("ORVANTO_UPDATE_GOLDEN");
    if (update == nullptr || std::string_view(update) != "1") return false;
    const std::string path = golden_path(name);
    std::ofstream out(path, std::ios::binary);
    out << actual;
    // Closing flushes the buffered text, so a write that fails only then still shows in the check
    // below.
    out.close();
    if (!out) {
        ADD_FAILURE() << "cannot write the golden file " << path;
        // True even though the write failed, so that expect_golden returns without adding a second
        // failure.
        return true;
    }
    std::filesystem::remove(path + ".new");
    std::cerr << path << '\n';
    return true;
}

std::string read_golden(std::string_view name) {
    const std::optional<std::string> text = golden_bytes(name);
    if (!text) ADD_FAILURE() << "no golden transcript " << golden_path(name);
    return text.value_or("");
}

void expect_golden(std::string_view name, const std::string& actual) {
    const std::optional<std::string> expected = golden_bytes(name);
    // A missing file is an empty optional, unequal to any text, so update mode can create it too.
    if (expected != actual && update_golden(name, actual)) return;
    if (!expected) {
        write_new_golden(name, actual);
        ADD_FAILURE() << "no golden transcript " << golden_path(name) << "; the actual text is in "
                      << golden_path(name) << ".new";
        return;
    }
    EXPECT_EQ(*expected, actual) << "golden transcript " << golden_path(name);
}

}   // namespace testing_support
