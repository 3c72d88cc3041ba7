#include "support/golden.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_support {

void expect_golden(std::string_view name, const std::string& actual) {
    const std::string path = std::string(ORVANTO_GOLDEN_DIR) + "/" + std::string(name);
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

}  // namespace testing_support
