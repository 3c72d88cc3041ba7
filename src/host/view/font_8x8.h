#pragma once
// An 8 x 8 bitmap font of our own for the code page 437 bytes the program puts on the screen: the
// printable ASCII characters 32-126 (typed keys and the program's texts) and the ░ ▒ ▓ shades, the
// double line ═ and the ² of its texts. Letters, digits and signs keep the right column blank, and
// all but the descenders (g j p q y , ;) and _ the bottom row, so neighbours never touch; capitals
// and digits are 7 pixels high. The shades (dithers of 25, 50 and 75 %) and ═ (two full-width lines)
// fill the whole cell, so that a run of them joins up.
// Every other byte shows the fallback glyph: a hollow box over the 7 x 7 letter area, which no
// character of the font looks like.

#include <array>
#include <cstdint>

namespace host::view {

// The rows of a glyph, top first; bit 7 of a row is its leftmost pixel, as in the video memory.
using GlyphRows = std::array<std::uint8_t, 8>;

const GlyphRows& font_glyph(std::uint8_t ch);

extern const GlyphRows kFallbackGlyph;

}   // namespace host::view
