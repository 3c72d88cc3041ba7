#pragma once
// The program's checked arithmetic. Every named value is a Single: an IEEE single that can only be
// read as a long double (the x87 format: 64-bit significand, round to nearest) and only be written
// through single(), which rounds and checks. So every formula is evaluated at the extended precision
// and stored once, and a failed step ends the run before anything after it happens. Constants written
// with a point are doubles and take part at that precision.

#include "console/run_error.h"

namespace console {

using Real = long double;

class Single {
public:
    constexpr Single() = default;
    // A value that is already a single: a typed number, a table item.
    static constexpr Single exactly(float value) { return Single(value); }

    constexpr operator Real() const { return value_; }
    constexpr float value() const { return value_; }

private:
    constexpr explicit Single(float value) : value_(value) {}
    float value_ = 0.0f;
};

// Rounds to the nearest single. Too large: error 6; an undefined value: error 5.
Single single(Real value, const Where& where = Where::current());
// Division by zero, zero by zero included: error 11.
Real quotient(Real dividend, Real divisor, const Where& where = Where::current());
// Whole exponents by repeated multiplication, 0.5 as the square root, 0^0 = 1; a negative base with
// a fractional exponent: error 5.
Real power(Real base, Real exponent, const Where& where = Where::current());
// The nearest whole number, a half going to the even one; outside -32768..32767: error 6.
int whole(Real value, const Where& where = Where::current());

}   // namespace console
