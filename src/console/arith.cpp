#include "console/arith.h"

#include <cmath>

namespace console {

Single single(Real value, const Where& where) {
    if (std::isnan(value)) fail(kIllegalFunctionCall, where);
    const float stored = static_cast<float>(value);
    if (std::isinf(stored)) fail(kOverflow, where);
    return Single::exactly(stored);
}

Real quotient(Real dividend, Real divisor, const Where& where) {
    if (divisor == 0) fail(kDivisionByZero, where);
    return dividend / divisor;
}

Real power(Real base, Real exponent, const Where& where) {
    if (exponent == std::nearbyint(exponent) && std::fabs(exponent) <= 32767) {
        Real result = base;
        if (exponent == 0) return 1;
        for (auto count = static_cast<int>(std::fabs(exponent)); count > 1; --count) result *= base;
        return exponent < 0 ? quotient(1, result, where) : result;
    }
    if (base < 0) fail(kIllegalFunctionCall, where);
    if (exponent == 0.5L) return std::sqrt(base);
    if (base == 0) return exponent > 0 ? Real{0} : quotient(1, 0, where);
    return std::pow(base, exponent);
}

int whole(Real value, const Where& where) {
    if (std::isnan(value)) fail(kIllegalFunctionCall, where);
    const Real rounded = std::nearbyint(value);   // the default rounding: to nearest, ties to even
    if (rounded < -32768 || rounded > 32767) fail(kOverflow, where);
    return static_cast<int>(rounded);
}

}   // namespace console
