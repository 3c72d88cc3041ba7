// format_number against an independent exact method on random singles of every magnitude: MPFR's
// decimal conversion, correctly rounded, ties to even.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "console/line_reader.h"
#include "console/number_format.h"
#include "support/reference_format.h"

namespace {

// std::bit_cast is missing from the C++ library of the WebAssembly build.
std::uint32_t bits_of(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float single_of(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FormatNumberSample, AgreesWithTheExactMethodAndReadsBackToTheSameSingle) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 200000) {
        const float value = single_of(bits(random));
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = console::format_number(value);
        ASSERT_EQ(text, testing_support::reference_format(value)) << bits_of(value);
        console::LineReader reader(text);
        const float back = reader.take_number().value;
        ASSERT_EQ(bits_of(back), bits_of(value == 0 ? 0.0f : value)) << text;
    }
}

}   // namespace
