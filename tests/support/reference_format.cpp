/*
 * Turns a single into decimal text by first getting its digits as a string, with a power of ten
 * that places the point after the last digit, and then choosing a layout from that power. Whole
 * numbers below 2^52 take the power 0 and are printed as they are; other values get 16 digits from
 * MPFR.
 */
#include "support/reference_format.h"

#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

std::string reference_format(float value) {
    // Negative zero also compares equal to 0, so it gets no minus sign.
    if (value == 0) return " 0 ";
    const double magnitude = std::fabs(static_cast<double>(value));
    std::string sign = value < 0 ? "-" : " ";
    std::string digits;
    int exponent = 0;
    char buffer[64];
    if (magnitude < 4503599627370496.0 && magnitude == std::floor(magnitude)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        digits = buffer;
    } else {
        // MPFR's conversion of the single itself: 16 digits d, magnitude ~ 0.d x 10^point.
        mpfr_t single;
        // 24 bits is the precision of a single, so the value is stored without rounding.
        mpfr_init2(single, 24);
        mpfr_set_d(single, magnitude, MPFR_RNDN);
        mpfr_exp_t point = 0;
        mpfr_get_str(buffer, &point, 10, 16, single, MPFR_RNDN);
        mpfr_clear(single);
        digits = buffer;
        // Moves the point from before the 16 digits to after them: 1.5 gives 1500000000000000 with
        // point 1, so exponent is -15.
        exponent = static_cast<int>(point) - 16;
    }
    const int n = static_cast<int>(digits.size());
    auto exponent_form = [&](int e) {
        std::string mantissa = digits.substr(0, 1);
        std::string rest = digits.substr(1);
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
        if (!rest.empty()) mantissa += "." + rest;
        std::snprintf(buffer, sizeof buffer, "E%c%03d", e < 0 ? '-' : '+', std::abs(e) % 1000);
        return mantissa + buffer;
    };
    std::string body;
    if (exponent == 0) {
        body = digits;
    } else if (exponent > 0) {
        // For 1E17 as a single, point is 17 and exponent 1, so the power shown is 16 + 1 - 1 = 16.
        body = exponent_form(n + exponent - 1);
    } else if (-exponent > 16) {
        body = exponent_form(-(-exponent - n + 1));
    } else {
        // f digits belong after the point: 1.5 has f = 15, leaving "1" and "5"; 0.5 has f = 16, so
        // whole is empty and the body is ".5".
        const int f = -exponent;
        std::string whole = n > f ? digits.substr(0, static_cast<std::size_t>(n - f)) : "";
        std::string fraction = n > f ? digits.substr(static_cast<std::size_t>(n - f))
                                     : std::string(static_cast<std::size_t>(f - n), '0') + digits;
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        body = fraction.empty() ? whole : whole + "." + fraction;
    }
    return sign + body + " ";
}

}   // namespace testing_support
