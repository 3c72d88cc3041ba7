#pragma once
// Small searches in screen and printer texts, for the checks that look at one line or count one
// item rather than compare a whole transcript.

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// How many times `part` stands in `text`, counting non-overlapping occurrences.
std::size_t count_of(std::string_view text, std::string_view part);

// The line of `text` that starts with `start`, without its line end, or "" when there is none.
std::string line_starting(std::string_view text, std::string_view start);

}   // namespace testing_support
