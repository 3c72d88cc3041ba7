#include "console/number_format.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

constexpr double kWholeLimit = 4503599627370496.0;   // 2^52
constexpr int kDigits = 16;

std::string exponent_form(const std::string& digits, int exponent) {
    std::string text = digits;
    if (digits.size() > 1) text.insert(1, 1, '.');
    const std::string magnitude = std::to_string(std::abs(exponent));
    text.append(exponent < 0 ? "E-" : "E+");
    text.append(3 - std::min<std::size_t>(3, magnitude.size()), '0');
    return text.append(magnitude);
}

// Removes the zeros at the end of the fraction (and a bare point), before any exponent.
std::string trim_fraction(std::string text) {
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    auto end = text.find('E');
    if (end == std::string::npos) end = text.size();
    auto last = end;
    while (last > point + 1 && text[last - 1] == '0') --last;
    if (last == point + 1) last = point;
    return text.erase(last, end - last);
}

}   // namespace

std::string format_number(float value) {
    assert(std::isfinite(value));
    const double magnitude = std::fabs(static_cast<double>(value));
    const std::string sign = value < 0 ? "-" : " ";
    if (magnitude == 0) return " 0 ";

    std::string digits;
    int exponent = 0;   // magnitude = digits x 10^exponent
    if (magnitude < kWholeLimit && magnitude == std::floor(magnitude)) {
        digits = std::to_string(static_cast<long long>(magnitude));
    } else {
        // Scientific notation with 16 significant digits: the C library's conversion is exact,
        // ties to even. The digits are read around the decimal point, whatever the locale makes it.
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, magnitude);
        const char* e = std::strchr(buffer, 'e');
        for (const char* c = buffer; c != e; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        exponent = std::atoi(e + 1) - (kDigits - 1);
    }

    const int n = static_cast<int>(digits.size());
    std::string body;
    if (exponent == 0) {
        body = digits;
    } else if (exponent > 0) {
        body = exponent_form(digits, n + exponent - 1);
    } else {
        const int fraction = -exponent;
        if (fraction > kDigits)
            body = exponent_form(digits, -(fraction - n + 1));
        else if (n > fraction)
            body = digits.insert(static_cast<std::size_t>(n - fraction), 1, '.');
        else
            body = std::string(1, '.').append(static_cast<std::size_t>(fraction - n), '0').append(digits);
    }
    return std::string(sign).append(trim_fraction(body)).append(" ");
}

}   // namespace console
