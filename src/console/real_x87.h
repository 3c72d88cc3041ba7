#pragma once
// The x87 hardware as a Real, on x86-64 where long double is the x87 extended format: a 64-bit
// significand, each operation rounded to nearest, the exponent range -16382..16383 with subnormals
// below it, and the C library's long double functions. The arithmetic the golden transcripts were
// first made with; bench/real_differential holds the program's MPFR Real (real_mpfr.h) against it.
// The same operations as real_mpfr.h.

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "the x87 path needs long double in the x87 extended format");

namespace console {

class Real {
public:
    constexpr Real() = default;
    // Every double and every whole number up to 64 bits converts exactly.
    constexpr Real(double value) : value_(value) {}
    template <std::integral T>
    constexpr Real(T value) : value_(static_cast<long double>(value)) {}
    // A long double of another platform may hold more bits than a Real: no silent rounding.
    Real(long double) = delete;

    static constexpr Real of(long double value) {
        Real r;
        r.value_ = value;
        return r;
    }
    constexpr long double x87() const { return value_; }

private:
    long double value_ = 0;
};

inline Real operator+(const Real& a, const Real& b) {
    return Real::of(a.x87() + b.x87());
}
inline Real operator-(const Real& a, const Real& b) {
    return Real::of(a.x87() - b.x87());
}
inline Real operator*(const Real& a, const Real& b) {
    return Real::of(a.x87() * b.x87());
}
inline Real operator/(const Real& a, const Real& b) {
    return Real::of(a.x87() / b.x87());
}
inline Real operator-(const Real& a) {
    return Real::of(-a.x87());
}
inline bool operator==(const Real& a, const Real& b) {
    return a.x87() == b.x87();
}
inline bool operator!=(const Real& a, const Real& b) {
    return a.x87() != b.x87();
}
inline bool operator<(const Real& a, const Real& b) {
    return a.x87() < b.x87();
}
inline bool operator<=(const Real& a, const Real& b) {
    return a.x87() <= b.x87();
}
inline bool operator>(const Real& a, const Real& b) {
    return a.x87() > b.x87();
}
inline bool operator>=(const Real& a, const Real& b) {
    return a.x87() >= b.x87();
}

inline Real sqrt(const Real& x) {
    return Real::of(std::sqrt(x.x87()));
}
inline Real atan(const Real& x) {
    return Real::of(std::atan(x.x87()));
}
inline Real sin(const Real& x) {
    return Real::of(std::sin(x.x87()));
}
inline Real cos(const Real& x) {
    return Real::of(std::cos(x.x87()));
}
inline Real pow(const Real& base, const Real& exponent) {
    return Real::of(std::pow(base.x87(), exponent.x87()));
}

inline bool is_nan(const Real& x) {
    return std::isnan(x.x87());
}
// The nearest whole number, a half going to the even one (the default rounding).
inline Real nearbyint(const Real& x) {
    return Real::of(std::nearbyint(x.x87()));
}
// A whole number within the 64-bit range as an integer.
inline std::int64_t integer_value(const Real& whole) {
    return static_cast<std::int64_t>(whole.x87());
}
// The nearest single, or an infinity beyond the largest.
inline float nearest_float(const Real& x) {
    return static_cast<float>(x.x87());
}

}   // namespace console
