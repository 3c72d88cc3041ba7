#pragma once
// The numeric output format built independently: the digits from MPFR's correctly rounded decimal
// conversion of the single (or the C library's %.0f for whole numbers), laid out by the format's rules.

#include <string>

namespace testing_support {

std::string reference_format(float value);

}   // namespace testing_support
