#pragma once
// The numeric output format of every number the program shows or prints: a sign place, up to 16
// significant digits of the exact stored single, one trailing blank; no zero before the point, no
// trailing fraction zeros; below 0.1 or from 10^16 up in exponent form with three exponent digits.

#include <string>

namespace console {

// The value must be finite (print_number checks that before it asks).
std::string format_number(float value);

}   // namespace console
