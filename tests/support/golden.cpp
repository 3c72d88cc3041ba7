#include "support/golden.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
std::string path_of(std::string_view name) {
    return std::string(ORVANTO_GOLDEN_DIR) + "/" + std::string(name);
}
}   // namespace

std::string read_golden(std::string_view name) {
    std::ifstream in(path_of(name), std::ios::binary);
    if (!in) ADD_FAILURE() << "no golden transcript " << path_of(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void expect_golden(std::string_view name, const std::string& actual) {
    const std::string path = path_of(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::ofstream(path + ".new", std::ios::binary) << actual;
        ADD_FAILURE() << "no golden transcript " << path << "; the actual text is in " << path << ".new";
        return;
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "golden transcript " << path;
}

}   // namespace testing_support
