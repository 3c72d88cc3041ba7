// format_number against an independent exact method on random singles of every magnitude: the C
// library's %.15e of the single widened to double is exact, ties to even.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "console/number_format.h"
#include "console/value_parser.h"
#include "support/reference_format.h"

namespace {

TEST(FormatNumberSample, AgreesWithTheExactMethodAndReadsBackToTheSameSingle) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 200000) {
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = console::format_number(value);
        ASSERT_EQ(text, testing_support::reference_format(value)) << std::bit_cast<std::uint32_t>(value);
        console::LineReader reader(text);
        const float back = reader.take_number().value;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value))
            << text;
    }
}

}   // namespace
