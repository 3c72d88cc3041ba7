#pragma once
// The program's checked arithmetic. Every named value is a Single: an IEEE single that can only be
// read as a Real (a 64-bit significand, each operation rounded to nearest, the x87 format's exponent
// range) and only be written through single(), which rounds and checks. So every formula is
// evaluated at the extended precision and stored once, and a failed step ends the run before
// anything after it happens. Constants written with a point are doubles and take part at that
// precision. Real is MPFR's on every platform (real_mpfr.h); bench/ holds it against the x87
// hardware's (real_x87.h).

#include "console/run_error.h"
#if ORVANTO_REAL_X87
#include "console/real_x87.h"
#else
#include "console/real_mpfr.h"
#endif

namespace console {

class Single {
public:
    constexpr Single() = default;
    // A value that is already a single: a typed number, a table item.
    static constexpr Single exactly(float value) { return Single(value); }

    operator Real() const { return Real(value_); }
    constexpr float value() const { return value_; }

private:
    constexpr explicit Single(float value) : value_(value) {}
    float value_ = 0.0f;
};

// Rounds to the nearest single. Too large: error 6; an undefined value: error 5.
Single single(const Real& value, const Where& where = Where::current());
// Division by zero, zero by zero included: error 11.
Real quotient(const Real& dividend, const Real& divisor, const Where& where = Where::current());
// Whole exponents by repeated multiplication, 0.5 as the square root, 0^0 = 1; a negative base with
// a fractional exponent: error 5.
Real power(const Real& base, const Real& exponent, const Where& where = Where::current());
// The nearest whole number, a half going to the even one; outside -32768..32767: error 6.
int whole(const Real& value, const Where& where = Where::current());

}   // namespace console
