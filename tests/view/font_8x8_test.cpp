// The 8 x 8 font: every character the program shows has a glyph of its own, distinct from the
// others and from the fallback, drawn within the spacing that keeps neighbours apart.

#include "host/view/font_8x8.h"

#include <gtest/gtest.h>

#include <bit>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using host::view::font_glyph;
using host::view::GlyphRows;
using host::view::kFallbackGlyph;

// The bytes the program can put on the screen: the keys it accepts (32-126) and the code page 437
// bytes of its texts, ░ ▒ ▓ ═ ².
std::vector<std::uint8_t> shown_bytes() {
    // 95 printable ASCII bytes and five others, 100 in all. The tests below take this list as the
    // definition of what the font must cover, so a character added to the font has to be added
    // here too.
    std::vector<std::uint8_t> bytes;
    for (int ch = 32; ch <= 126; ++ch) bytes.push_back(static_cast<std::uint8_t>(ch));
    for (const std::uint8_t ch : {0xB0, 0xB1, 0xB2, 0xCD, 0xFD}) bytes.push_back(ch);
    return bytes;
}

// The glyph as the source draws it: eight rows of '#' (lit) and '.' (dark), one a line.
std::string drawn(const GlyphRows& glyph) {
    std::string picture;
    for (const std::uint8_t row : glyph) {
        // Bit 7 is the leftmost pixel: a row of 0x38 comes out as "..###...".
        for (int x = 0; x < 8; ++x) picture += (row >> (7 - x) & 1) != 0 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

int lit_pixels(const GlyphRows& glyph) {
    int lit = 0;
    for (const std::uint8_t row : glyph) lit += std::popcount(row);
    return lit;
}

// Both directions are checked over all 256 bytes: a listed byte must not get the fallback, and an
// unlisted one must get it. A glyph added without extending shown_bytes fails here as well as one
// forgotten.
TEST(Font8x8, EveryShownByteHasAGlyphOfItsOwnAndNoOtherDoes) {
    std::bitset<256> shown;
    for (const std::uint8_t ch : shown_bytes()) shown.set(ch);
    for (int ch = 0; ch < 256; ++ch) {
        const GlyphRows& glyph = font_glyph(static_cast<std::uint8_t>(ch));
        if (shown[static_cast<std::size_t>(ch)])
            EXPECT_NE(glyph, kFallbackGlyph) << "byte " << ch;
        else
            EXPECT_EQ(glyph, kFallbackGlyph) << "byte " << ch;
    }
}

TEST(Font8x8, NoTwoCharactersLookAlike) {
    const std::vector<std::uint8_t> bytes = shown_bytes();
    // Starting at i + 1 compares each pair once and never a glyph with itself: 4950 pairs for 100
    // bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (std::size_t j = i + 1; j < bytes.size(); ++j)
            EXPECT_NE(font_glyph(bytes[i]), font_glyph(bytes[j]))
                << "bytes " << int{bytes[i]} << " and " << int{bytes[j]} << "\n"
                << drawn(font_glyph(bytes[i]));
}

// Cells touch on the screen, so the gap between letters has to be part of the glyph: bit 0, the
// right column, stays dark. The bottom row is checked both ways, as the listed characters must
// reach it and the others must not. The shades and the double line are left out because they are
// meant to join up.
TEST(Font8x8, CharactersKeepTheirNeighboursApart) {
    for (int ch = 32; ch <= 126; ++ch) {
        const GlyphRows& glyph = font_glyph(static_cast<std::uint8_t>(ch));
        for (int y = 0; y < 8; ++y) EXPECT_EQ(glyph[y] & 1, 0) << "the right column of " << char(ch);
        const bool descends =
            std::string_view("gjpqy,;_").find(static_cast<char>(ch)) != std::string_view::npos;
        EXPECT_EQ(glyph[7] != 0, descends) << "only descenders reach the bottom row: " << char(ch);
    }
}

// Seven pixels means rows 0 to 6: both end rows must have something lit, while row 7 is kept dark
// by the test above.
TEST(Font8x8, CapitalsAndDigitsAreSevenPixelsHigh) {
    for (const char ch : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        const GlyphRows& glyph = font_glyph(static_cast<std::uint8_t>(ch));
        EXPECT_NE(glyph[0], 0) << "the top row of " << ch;
        EXPECT_NE(glyph[6], 0) << "the bottom row of " << ch;
    }
    // The OR of the two rows is 0 only when both are dark.
    EXPECT_EQ(font_glyph('a')[0] | font_glyph('a')[1], 0) << "lower case sits two rows lower";
}

TEST(Font8x8, ShadesAreDithersAndTheDoubleLineSpansTheCell) {
    struct Case {
        std::uint8_t ch;
        int lit;
    };
    // Of 64 pixels 16, 32 and 48 are lit: a quarter, a half and three quarters. Each row must have
    // its even share, lit / 8, which is 2, 4 or 6 pixels, so that the shade shows no bands.
    for (const Case c : {Case{0xB0, 16}, Case{0xB1, 32}, Case{0xB2, 48}}) {
        const GlyphRows& glyph = font_glyph(c.ch);
        EXPECT_EQ(lit_pixels(glyph), c.lit) << int{c.ch};
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(std::popcount(glyph[y]), c.lit / 8) << "row " << y << " of " << int{c.ch};
    }
    const GlyphRows& light = font_glyph(0xB0);   // ░
    const GlyphRows& dark = font_glyph(0xB2);    // ▓
    // An exclusive or of 0xFF in every row means that each pixel is lit in exactly one of the two
    // glyphs.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(light[y] ^ dark[y], 0xFF) << "75 % is 25 % turned over";
    // Both bars fill all eight columns, the right one included, so that neighbouring cells form an
    // unbroken line.
    EXPECT_EQ(drawn(font_glyph(0xCD)),
              "........\n"
              "........\n"
              "########\n"
              "........\n"
              "........\n"
              "########\n"
              "........\n"
              "........\n");
}

// These samples pin down the orientation, which the counts above would not notice: a font mirrored
// or upside down fails here. They cover a capital, a descender, a raised character and the
// fallback.
TEST(Font8x8, GlyphsComeOutAsDrawn) {
    struct Case {
        std::uint8_t ch;
        const char* picture;
    };
    const Case cases[] = {
        {'A',
         "..###...\n"
         ".##.##..\n"
         "##...##.\n"
         "##...##.\n"
         "#######.\n"
         "##...##.\n"
         "##...##.\n"
         "........\n"},
        {'g',
         "........\n"
         "........\n"
         ".######.\n"
         "##...##.\n"
         "##...##.\n"
         ".######.\n"
         ".....##.\n"
         "######..\n"},
        {0xFD,   // ²
         ".####...\n"
         "....##..\n"
         "..###...\n"
         ".##.....\n"
         ".#####..\n"
         "........\n"
         "........\n"
         "........\n"},
        {0x01,   // not shown by the program: the fallback
         "#######.\n"
         "#.....#.\n"
         "#.....#.\n"
         "#.....#.\n"
         "#.....#.\n"
         "#.....#.\n"
         "#######.\n"
         "........\n"},
    };
    // Braces turn the byte into an int so that a failure prints its number; a uint8_t would be
    // printed as a character.
    for (const Case& c : cases) EXPECT_EQ(drawn(font_glyph(c.ch)), c.picture) << int{c.ch};
}

}   // namespace
