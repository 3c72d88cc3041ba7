#pragma once
// The numeric output format built independently: the digits from the C library's exact %.15e (or
// %.0f for whole numbers) of the single widened to double, laid out by the format's rules.

#include <string>

namespace testing_support {

std::string reference_format(float value);

}   // namespace testing_support
