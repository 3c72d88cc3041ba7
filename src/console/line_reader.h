#pragma once
// Taking numbers and texts from a typed line, in order, each from the read position that the
// previous one left. Nothing here is ever an error: what cannot be read becomes 0 or an empty text.

#include <string>
#include <string_view>

namespace console {

struct TypedNumber {
    float value = 0.0f;
    bool too_large = false;   // beyond the single range: storing it ends the run with error 6
};

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    TypedNumber take_number();
    std::string take_text();
    // True when the whole line has been taken (trailing blanks aside).
    bool at_end();

private:
    TypedNumber decimal();
    TypedNumber ampersand();
    void skip_blanks();
    void skip_separator();
    bool at(char c) const { return pos_ < line_.size() && line_[pos_] == c; }

    std::string_view line_;
    std::size_t pos_ = 0;
};

}   // namespace console
