// Key decoding: what each byte stream a terminal sends becomes for the line editor.

#include "host/shared/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/keys.h"

namespace {

using machine::Key;
using testing_support::kBackspace;
using testing_support::kEnter;
using testing_support::kEscape;
using testing_support::kLeft;
using testing_support::kOther;
// Bytes as a terminal sends them are fed one at a time to a decoder, and the keys it appends to a
// vector are compared with the expected ones. An Escape byte is ambiguous, since it may be the key
// itself or the start of a sequence, so the decoder holds it until a later byte or a timeout
// settles it. The table test goes through decode(), which plays the timeout after each burst; the
// other two drive the decoder by hand to look at its state between bytes.
constexpr auto ch = testing_support::printable;

struct Case {
    const char* what;
    // Bursts of bytes; the escape timeout passes after each burst.
    std::vector<std::string> bursts;
    std::vector<Key> keys;
};

// One decoder serves all the bursts of a case, so state wrongly left over from one burst shows up
// in the keys of the next.
std::vector<Key> decode(const std::vector<std::string>& bursts) {
    host::shared::KeyDecoder decoder;
    std::vector<Key> keys;
    for (const std::string& burst : bursts) {
        for (const char byte : burst) decoder.feed(static_cast<std::uint8_t>(byte), keys);
        decoder.time_out(keys);
        // After a timeout nothing may still be held. The check has to be an EXPECT, because a
        // fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(decoder.pending());
    }
    return keys;
}

TEST(KeyDecoder, TurnsTerminalBytesIntoKeys) {
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows: "\x1b0.9" would be read as \x1b0 and not as Escape and a 0. A sequence that is cut
    // off or broken yields one kOther, and the byte that broke it is then decoded as usual:
    // "\x1b[1\r" gives kOther and Enter.
    const Case cases[] = {
        {"printable ASCII",
         {" 1.5,abc~"},
         {ch(' '), ch('1'), ch('.'), ch('5'), ch(','), ch('a'), ch('b'), ch('c'), ch('~')}},
        {"Enter as CR", {"5\r"}, {ch('5'), kEnter}},
        {"Enter as LF (Ctrl+J)", {"\n"}, {kEnter}},
        {"Backspace as DEL", {"\x7f"}, {kBackspace}},
        {"Backspace as ^H", {"\b"}, {kBackspace}},
        {"lone Escape after the timeout", {"\x1b"}, {kEscape}},
        {"Escape then typing, after a pause", {"\x1b", "12"}, {kEscape, ch('1'), ch('2')}},
        {"Escape then Enter in one burst", {"\x1b\r"}, {kEscape, kEnter}},
        {"Escape twice", {"\x1b\x1b"}, {kEscape, kEscape}},
        {"Left arrow", {"\x1b[D"}, {kLeft}},
        {"Left arrow in keypad mode", {"\x1bOD"}, {kLeft}},
        {"Left arrow with an explicit 1", {"\x1b[1D"}, {kLeft}},
        {"Ctrl+Left is another key", {"\x1b[1;5D"}, {kOther}},
        {"other arrows", {"\x1b[A\x1b[B\x1b[C\x1bOA"}, {kOther, kOther, kOther, kOther}},
        {"Home, Delete, F5", {"\x1b[H\x1b[3~\x1b[15~"}, {kOther, kOther, kOther}},
        {"F1 in keypad mode", {"\x1bOP"}, {kOther}},
        {"keypad Enter in keypad mode", {"\x1bOM"}, {kEnter}},
        {"Escape then a letter in one burst: no Alt keys", {"\x1bx"}, {kEscape, ch('x')}},
        {"Escape then a pasted number",
         {"\x1b"
          "0.9"},
         {kEscape, ch('0'), ch('.'), ch('9')}},
        {"Escape then a blank", {"\x1b "}, {kEscape, ch(' ')}},
        {"Linux console F1 to F5",
         {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"},
         {kOther, kOther, kOther, kOther, kOther}},
        {"Linux console F1 then typing", {"\x1b[[A5"}, {kOther, ch('5')}},
        {"a cut-off console function key", {"\x1b[[", "A"}, {kOther, ch('A')}},
        {"a console function key broken by Enter", {"\x1b[[\r"}, {kOther, kEnter}},
        {"Tab and Ctrl+A", {"\t\x01"}, {kOther, kOther}},
        {"accented letters are one other key each", {"\xc3\xa8\xe2\x82\xac"}, {kOther, kOther}},
        {"a stray continuation byte is nothing",
         {"\x80"
          "a"},
         {ch('a')}},
        {"a cut-off character before ASCII",
         {"\xc3"
          "a"},
         {kOther, ch('a')}},
        {"a cut-off sequence is dropped at the timeout", {"\x1b[", "1"}, {kOther, ch('1')}},
        {"a sequence broken by a control byte", {"\x1b[1\r"}, {kOther, kEnter}},
        {"sequence split across reads before the timeout", {"\x1b[D5"}, {kLeft, ch('5')}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bursts), c.keys) << c.what;
}

TEST(KeyDecoder, HoldsAnEscapeUntilTheNextByteOrTheTimeout) {
    host::shared::KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(0x1b, keys);
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(keys.empty());
    // The bracket makes a sequence likely but names no key yet, so the decoder goes on holding;
    // only the final D completes the Left arrow.
    decoder.feed('[', keys);
    EXPECT_TRUE(decoder.pending());
    decoder.feed('D', keys);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(keys, std::vector<Key>{kLeft});
    decoder.time_out(keys);
    EXPECT_EQ(keys, std::vector<Key>{kLeft}) << "nothing held, nothing to settle";
}

TEST(KeyDecoder, AnOverlongSequenceIsNoKey) {
    host::shared::KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(0x1b, keys);
    decoder.feed('[', keys);
    for (int i = 0; i < 40; ++i) decoder.feed('1', keys);
    decoder.time_out(keys);
    // The sequence is given up once too long; the digits after that are typed characters.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), kOther);
    // The sequence swallows 16 of the 40 digits and counts as one kOther. The other 24 are typed
    // characters, which makes 25 keys.
    EXPECT_EQ(keys.size(), 1u + 40u - 16u);
}

}   // namespace
