#pragma once
// What a terminal can show for a code page 437 look-alike. A UTF-8 terminal shows the look-alike
// itself. Any other gets the nearest of its line-drawing characters (named by the VT100 letters
// that select them: 'q' a horizontal line, 'a' the checker board, ...) or a plain ASCII character.

#include <cstdint>

namespace host::shared {

struct Glyph {
    char32_t code = U' ';
    bool line_drawing = false;   // `code` is the VT100 letter of a line-drawing character
    constexpr bool operator==(const Glyph&) const = default;
};

Glyph glyph_of(char32_t look_alike, bool utf8);

}   // namespace host::shared
