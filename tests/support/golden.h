#pragma once
// Golden transcripts in tests/golden/, as UTF-8 text. A missing file is written from the actual
// text and the test fails, so a new transcript is always read once before it is trusted.

#include <string>
#include <string_view>

namespace testing_support {

void expect_golden(std::string_view name, const std::string& actual);

// The text of a golden transcript (empty, with a test failure, when it is missing).
std::string read_golden(std::string_view name);

}   // namespace testing_support
