/*
 * Forward scans over string views: nothing is copied until a matching line is returned.
 */
#include "support/text_search.h"

namespace testing_support {

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Resuming past the whole match keeps matches apart: "aa" counts once in "aaa". `part` must
    // not be empty.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string line_starting(std::string_view text, std::string_view start) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.starts_with(start)) return std::string(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return "";
}

}   // namespace testing_support
