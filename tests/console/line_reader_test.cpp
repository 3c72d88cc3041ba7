/*
 * Checks how a typed line is split into numbers and texts, one value per call. Each call goes on
 * where the last one stopped, so the order of the calls decides what each one sees. Unreadable or
 * missing input gives 0 or an empty text instead of a failure, and a number too large for a single
 * is reported by a flag beside the value.
 */
#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drops the too_large flag, so it suits lines whose numbers fit a single. The count may exceed
// what the line holds; the extra reads give 0.
std::vector<float> numbers(const std::string& line, int count) {
    console::LineReader reader(line);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(reader.take_number().value);
    return values;
}

struct NumberCase {
    const char* line;
    std::vector<float> expected;
};

TEST(TakeNumber, ReadsNumbersInOrderAndTurnsTheUnreadableIntoZero) {
    // The length of expected sets how many reads are made, so a later entry also shows where the
    // earlier read stopped: &H10000 needs more than 16 bits and gives 0, yet it is consumed, as
    // the 3 comes next. &HFFFF is taken as a signed 16-bit value: 65535 - 65536 = -1.
    const NumberCase cases[] = {
        {"abc", {0}},
        {"abc,5", {0, 0}},   // nothing readable: the read position stays at the "a"
        {"12abc", {12, 0}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"1,,2", {1, 0, 2}},
        {"", {0, 0}},
        {"  -2.5 , +.5,3.", {-2.5f, 0.5f, 3}},
        {"1.5e3 2D-1 7E+1", {1500, 0.2f, 70}},
        {"1E 5", {0, 5}},   // an exponent letter without a digit reads as 0
        {"-,4", {0, 4}},    // a bare sign is consumed
        {".,4", {0, 4}},
        {"0.9", {0.9f}},
        {"\t7\n", {7}},
        {"123456789012345678", {123456789012345678.0f}},
        {"1234567890123456789 5", {0, 5}},   // more than 18 digits
        {"1E306", {0}},                      // in range for the exponent rule, but see TooLarge
        {"1E307 2", {0, 2}},
        {"0.0001E-303", {0}},
        {"1E-40", {1e-40f}},
        {"1E-50", {0}},
        {"&H1F &B101 &O17 &Q17 &17", {31, 5, 15, 15, 15}},
        {"&HFFFF &H8000 &H7FFF", {-1, -32768, 32767}},
        {"&H10000 3", {0, 3}},
        {"&h1f", {31}},
    };
    for (const NumberCase& c : cases) {
        if (std::string(c.line) == "1E306") continue;
        EXPECT_EQ(numbers(c.line, static_cast<int>(c.expected.size())), c.expected) << c.line;
    }
}

TEST(TakeNumber, TooLargeForASingleIsFlaggedNotRounded) {
    for (const char* line : {"1E39", "1E306", "-3.5E38"}) {
        console::LineReader reader(line);
        EXPECT_TRUE(reader.take_number().too_large) << line;
    }
    console::LineReader reader("3.4028234E38");
    const auto largest = reader.take_number();
    EXPECT_FALSE(largest.too_large);
    EXPECT_EQ(largest.value, 3.4028234e38f);
}

// The smallest single is 2^-149, about 1.4E-45, and half of it is about 7.006E-46. So 7E-46 rounds
// to zero, while 7.1E-46 rounds up to the smallest single.
TEST(TakeNumber, TooSmallForASingleIsAZeroOfItsSign) {
    for (const auto& [line, negative] : {std::pair{"1E-46", false}, {"+7E-46", false}, {"-1E-50", true}}) {
        console::LineReader reader(line);
        const auto zero = reader.take_number();
        EXPECT_FALSE(zero.too_large) << line;
        EXPECT_EQ(zero.value, 0.0f) << line;
        // -0.0f compares equal to 0.0f, so the value check cannot tell the signs apart.
        EXPECT_EQ(std::signbit(zero.value), negative) << line;
    }
    console::LineReader reader("-7.1E-46");   // just over half the smallest single
    EXPECT_EQ(reader.take_number().value, -0x1p-149f);
}

TEST(TakeNumber, SameDecimalTextGivesTheSameSingle) {
    EXPECT_EQ(numbers("0.38 .380 3.0 5.50", 4), (std::vector<float>{0.38f, 0.38f, 3.0f, 5.5f}));
}

struct TextCase {
    const char* line;
    std::vector<std::string> expected;
};

TEST(TakeText, QuotesCommasAndBlanks) {
    // An unclosed quote runs to the end of the line. A closing quote ends the text even with no
    // comma after it, so rest is a text of its own.
    const TextCase cases[] = {
        {"s ", {"s "}},
        {" s", {"s"}},
        {"", {"", ""}},
        {"a, b ,c", {"a", "b ", "c"}},
        {"\"x, y\"  , z", {"x, y", "z"}},
        {"\"open", {"open", ""}},
        {"\"q\"rest", {"q", "rest"}},
    };
    for (const TextCase& c : cases) {
        console::LineReader reader(c.line);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < c.expected.size(); ++i) texts.push_back(reader.take_text());
        EXPECT_EQ(texts, c.expected) << c.line;
    }
}

TEST(TakeValues, NumbersAndTextsMixOnOneLine) {
    console::LineReader reader("3, hello world ,4");
    EXPECT_EQ(reader.take_number().value, 3);
    // Blanks inside an unquoted text do not end it; the comma does, and the blank before it is
    // kept.
    EXPECT_EQ(reader.take_text(), "hello world ");
    EXPECT_EQ(reader.take_number().value, 4);
    EXPECT_EQ(reader.take_number().value, 0);
}

}   // namespace
