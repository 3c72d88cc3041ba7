/*
 * Pins format_number to exact strings for chosen singles: a space or a minus first, at most
 * sixteen significant digits, and a space last. One test walks a table of literals; the others
 * take large whole numbers and the edges of the fixed-point and exponent forms. The expected
 * digits are those of the single's exact value, not of the literal in the source, so 0.1f reads
 * .1000000014901161.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    float value;
    const char* text;
};

TEST(FormatNumber, MatchesTheOutputFormatTable) {
    const Case cases[] = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {16.0f, " 16 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {0.25f, " .25 "},
        {-2.5f, "-2.5 "},
        {12.5f, " 12.5 "},
        {0.1f, " .1000000014901161 "},
        {0.9f, " .8999999761581421 "},
        {1.0f / 3.0f, " .3333333432674408 "},
        {2.3f, " 2.299999952316284 "},
        {123.456f, " 123.4560012817383 "},
        {230.94f, " 230.9400024414062 "},   // the sixteenth digit is a tie, to even
        {123456.7f, " 123456.703125 "},
        {123456789.0f, " 123456792 "},
        {0.0625f, " 6.25E-002 "},
        {0.05f, " 5.000000074505806E-002 "},
        {0.001f, " 1.000000047497451E-003 "},
        {1e16f, " 1.000000027256422E+016 "},
    };
    for (const Case& c : cases) EXPECT_EQ(console::format_number(c.value), c.text) << c.value;
}

TEST(FormatNumber, WholeNumbersFromTwoToTheFiftyTwoStillPrintPlainlyBelowTenToTheSixteen) {
    EXPECT_EQ(console::format_number(4503599627370496.0f), " 4503599627370496 ");
    EXPECT_EQ(console::format_number(9007199254740992.0f), " 9007199254740992 ");
    // A whole number from 10^16 up drops its trailing fraction zeros in exponent form.
    EXPECT_EQ(console::format_number(1.8014398509481984e16f), " 1.801439850948198E+016 ");
    EXPECT_EQ(console::format_number(std::ldexp(1.0f, 100)), " 1.267650600228229E+030 ");
}

TEST(FormatNumber, EdgesOfTheFixedPointRange) {
    // The next single below 0.1f lies under one tenth, so it takes the exponent form, while 0.1f
    // itself stays plain.
    EXPECT_EQ(console::format_number(std::nextafter(0.1f, 0.0f)), " 9.999999403953552E-002 ");
    EXPECT_EQ(console::format_number(-0.75f), "-.75 ");
    EXPECT_EQ(console::format_number(std::numeric_limits<float>::max()), " 3.402823466385289E+038 ");
    EXPECT_EQ(console::format_number(std::numeric_limits<float>::denorm_min()), " 1.401298464324817E-045 ");
    // Singles near 10^15 are 2^26 apart, and the nearest one is 999999986991104.
    EXPECT_EQ(console::format_number(1e15f), " 999999986991104 ");
    EXPECT_EQ(console::format_number(119.99999f), " 119.9999923706055 ");
}

}   // namespace
