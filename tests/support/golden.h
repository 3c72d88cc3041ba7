#pragma once
// Golden transcripts in tests/golden/, as UTF-8 text. A missing file is written from the actual
// text and the test fails, so a new transcript is always read once before it is trusted. With
// ORVANTO_UPDATE_GOLDEN=1 in the environment, a golden file that is missing or differs is written
// from the actual text instead, its path printed on stderr, and the test goes on (a test program
// run by itself lists them; ctest shows them with --verbose).

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

std::string golden_path(std::string_view name);
// The bytes of a golden file, when it exists.
std::optional<std::string> golden_bytes(std::string_view name);
// Writes `actual` beside the golden file as NAME.new, to be looked at before it is trusted.
void write_new_golden(std::string_view name, const std::string& actual);
// With ORVANTO_UPDATE_GOLDEN=1, writes `actual` as the golden file, names it on stderr and is true;
// otherwise does nothing and is false.
bool update_golden(std::string_view name, const std::string& actual);

void expect_golden(std::string_view name, const std::string& actual);

// The text of a golden transcript (empty, with a test failure, when it is missing).
std::string read_golden(std::string_view name);

}   // namespace testing_support
