/*
 * Carries out the checked steps of the formulas; a step without a valid result ends in fail,
 * located at the caller's line.
 */
#include "console/arith.h"

#include <cmath>
#include <cstdlib>

namespace console {

Single single(const Real& value, const Where& where) {
    if (is_nan(value)) fail(kIllegalFunctionCall, where);
    const float stored = nearest_float(value);
    // Tested after rounding, because a Real that is finite can still lie beyond the largest
    // single.
    if (std::isinf(stored)) fail(kOverflow, where);
    return Single::exactly(stored);
}

Real quotient(const Real& dividend, const Real& divisor, const Where& where) {
    if (divisor == 0) fail(kDivisionByZero, where);
    return dividend / divisor;
}

Real power(const Real& base, const Real& exponent, const Where& where) {
    if (exponent == nearbyint(exponent) && exponent >= -32767 && exponent <= 32767) {
        if (exponent == 0) return 1;
        Real result = base;
        // The sign is left for the end: 2 to the -3 multiplies up to 8, then returns 1 / 8.
        for (auto count = std::abs(integer_value(exponent)); count > 1; --count) result = result * base;
        return exponent < 0 ? quotient(1, result, where) : result;
    }
    if (base < 0) fail(kIllegalFunctionCall, where);
    if (exponent == 0.5) return sqrt(base);
    if (base == 0) return exponent > 0 ? Real{0} : quotient(1, 0, where);
    return pow(base, exponent);
}

int whole(const Real& value, const Where& where) {
    if (is_nan(value)) fail(kIllegalFunctionCall, where);
    const Real rounded = nearbyint(value);
    // The range is checked before the cast, so the conversion to int cannot overflow.
    if (rounded < -32768 || rounded > 32767) fail(kOverflow, where);
    return static_cast<int>(integer_value(rounded));
}

}   // namespace console
