// Reading the terminal's answers to the start-up questions out of what it sends, keys mixed in.

#include "host/shared/terminal_answers.h"

#include <gtest/gtest.h>

namespace {

using host::shared::CellSize;
using host::shared::take_answers;
using host::shared::TerminalAnswers;

// Strings of terminal input, with answers and typed keys mixed, are passed to take_answers, which
// records the answers it knows in a struct and returns the remaining bytes as keys. Both halves
// are checked each time, because an answer left among the keys would be typed into the program and
// a key taken for an answer would be lost. The table tests start each row with a fresh struct, and
// the last test keeps one struct over two reads.
TEST(TerminalAnswers, AnswersAreReadAndKeysKept) {
    struct Case {
        const char* name;
        std::string_view bytes;
        bool device_attributes;
        bool sixel;
        bool kitty;
        std::optional<CellSize> cell;
        std::string_view keys;
    };
    // The cell size report gives the height before the width, so "6;20;10" becomes CellSize{10,
    // 20}. Only the kitty reply for image 31 counts, and a refusal is taken out of the keys
    // without setting anything. The garbage row holds a zero byte, so its lengths are written out:
    // of 10 bytes the 5 of "\x1b[?;c" are taken as attributes with empty parameters, and the other
    // 5 come back as keys.
    const Case cases[] = {
        {"no answer", "", false, false, false, std::nullopt, ""},
        {"keys only", "4\r", false, false, false, std::nullopt, "4\r"},
        {"attributes without 4 (a multiplexer)", "\x1b[?1;2c", true, false, false, std::nullopt, ""},
        {"attributes with 4 (a VT340)", "\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, false, std::nullopt,
         ""},
        {"4 as the class is no attribute", "\x1b[?4;6c", true, false, false, std::nullopt, ""},
        {"14 is not 4", "\x1b[?62;14;44c", true, false, false, std::nullopt, ""},
        {"kitty OK, cell size, attributes", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c", true, false, true,
         CellSize{10, 20}, ""},
        {"kitty refuses", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", true, false, false, std::nullopt, ""},
        {"another image's reply is not ours", "\x1b_Gi=7;OK\x1b\\", false, false, false, std::nullopt,
         "\x1b_Gi=7;OK\x1b\\"},
        {"keys around the answers", "ab\x1b[D\x1b[?64;4c\r", true, true, false, std::nullopt, "ab\x1b[D\r"},
        {"an Escape key before an answer", "\x1b\x1b[?1;2c", true, false, false, std::nullopt, "\x1b"},
        {"a function key is a key", "\x1b[15~\x1b[1;5D", false, false, false, std::nullopt,
         "\x1b[15~\x1b[1;5D"},
        {"a cut-off answer stays", "\x1b[?63;4", false, false, false, std::nullopt, "\x1b[?63;4"},
        {"a cut-off kitty reply stays", "\x1b_Gi=31;O", false, false, false, std::nullopt, "\x1b_Gi=31;O"},
        {"window report of another kind is a key", "\x1b[4;400;640t", false, false, false, std::nullopt,
         "\x1b[4;400;640t"},
        {"a cell of no pixels is no size", "\x1b[6;0;0t", false, false, false, std::nullopt, ""},
        {"garbage", std::string_view("\xff\x1b\x00\x1b[?;c\x1b_", 10), true, false, false, std::nullopt,
         std::string_view("\xff\x1b\x00\x1b_", 5)},
    };
    for (const Case& c : cases) {
        TerminalAnswers answers;
        const std::string keys = take_answers(c.bytes, answers);
        EXPECT_EQ(answers.device_attributes, c.device_attributes) << c.name;
        EXPECT_EQ(answers.sixel, c.sixel) << c.name;
        EXPECT_EQ(answers.kitty_graphics, c.kitty) << c.name;
        EXPECT_EQ(answers.cell, c.cell) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(TerminalAnswers, TheStateOfMode8452IsRead) {
    struct Case {
        const char* name;
        std::string_view bytes;
        // 0 covers both a terminal that did not answer and one that answered that it does not
        // recognise the mode.
        int mode;
        std::string_view keys;
    };
    // The state runs from 0 to 4. An answer of 0 is still an answer and is removed from the keys,
    // while 7 is out of range and stays among them. The question mark matters too: without it the
    // report is about an ANSI mode with the same number.
    const Case cases[] = {
        {"no answer", "\x1b[?63;4c", 0, ""},
        {"known, reset (xterm)", "\x1b[?8452;2$y\x1b[?63;4c", 2, ""},
        {"known, set", "\x1b[?8452;1$y", 1, ""},
        {"permanently set", "\x1b[?8452;3$y", 3, ""},
        {"permanently reset", "\x1b[?8452;4$y", 4, ""},
        {"not recognised", "\x1b[?8452;0$y", 0, ""},
        {"another mode's state is not ours", "\x1b[?2026;2$y", 0, "\x1b[?2026;2$y"},
        {"a state out of range is no answer", "\x1b[?8452;7$y", 0, "\x1b[?8452;7$y"},
        {"an ANSI mode's state is not ours", "\x1b[8452;2$y", 0, "\x1b[8452;2$y"},
        {"cut off", "\x1b[?8452;2$", 0, "\x1b[?8452;2$"},
        {"keys around it", "a\x1b[?8452;2$yb", 2, "ab"},
    };
    for (const Case& c : cases) {
        TerminalAnswers answers;
        const std::string keys = take_answers(c.bytes, answers);
        EXPECT_EQ(answers.cursor_right_mode, c.mode) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(TerminalAnswers, TheTerminalsNameAndVersionAreRead) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::string_view version;
        std::string_view keys;
    };
    // The name is the text between "\x1bP>|" and the closing "\x1b\\". Until that end arrives
    // nothing is stored, not even the part already read, and the bytes come back unchanged.
    const Case cases[] = {
        {"xterm", "\x1bP>|XTerm(379)\x1b\\\x1b[?63;4c", "XTerm(379)", ""},
        {"no answer", "\x1b[?63;4c", "", ""},
        {"keys around it", "a\x1bP>|foot(1.13.1)\x1b\\b", "foot(1.13.1)", "ab"},
        {"another device control string is not ours", "\x1bP1$r0m\x1b\\", "", "\x1bP1$r0m\x1b\\"},
        {"cut off", "\x1bP>|XTerm(3", "", "\x1bP>|XTerm(3"},
    };
    for (const Case& c : cases) {
        TerminalAnswers answers;
        const std::string keys = take_answers(c.bytes, answers);
        EXPECT_EQ(answers.version, c.version) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(TerminalAnswers, AnswersAddUpOverSeveralReads) {
    TerminalAnswers answers;
    // In this literal "\\x" is a backslash, which ends the kitty reply, and then the letter x, the
    // one key typed; it is not a hex escape.
    EXPECT_EQ(take_answers("\x1b_Gi=31;OK\x1b\\x", answers), "x");
    EXPECT_TRUE(answers.kitty_graphics);
    EXPECT_FALSE(answers.device_attributes);
    EXPECT_EQ(take_answers("\x1b[?62;4c", answers), "");
    // The second read brings no kitty reply, and the earlier one must survive it: a read only adds
    // to the answers and does not reset those it finds nothing about.
    EXPECT_TRUE(answers.kitty_graphics);
    EXPECT_TRUE(answers.device_attributes);
    EXPECT_TRUE(answers.sixel);
}

}   // namespace
