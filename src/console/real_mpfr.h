#pragma once
// The Real of every platform: GNU MPFR at precision 64, each operation rounded to nearest (ties to
// even) and then into the x87 extended format's exponent range with its subnormals, so that x86-64,
// aarch64 and WebAssembly all compute the bits that the x87 hardware computes. Arctangent, sine,
// cosine and powers are correctly rounded, which the C library's long double functions are not
// always. The significand lives inside the object, so a Real never touches the heap.

#include <concepts>
#include <cstdint>
#include <type_traits>

// The conversions of 64-bit integers (intmax_t) on every platform.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace console {

class Real {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    Real() { init(); }
    // Every double and every whole number up to 64 bits converts exactly.
    Real(double value);
    template <std::integral T>
    Real(T value) {
        init();
        if constexpr (sizeof(T) <= sizeof(long) && std::is_signed_v<T>)
            mpfr_set_si(value_, value, MPFR_RNDN);
        else if constexpr (sizeof(T) <= sizeof(long))
            mpfr_set_ui(value_, value, MPFR_RNDN);
        else if constexpr (std::is_signed_v<T>)
            mpfr_set_sj(value_, value, MPFR_RNDN);
        else
            mpfr_set_uj(value_, value, MPFR_RNDN);
    }
    // A long double of another platform may hold more bits than a Real: no silent rounding.
    Real(long double) = delete;

    // The MPFR value points into the object itself, so a copy sets its own.
    Real(const Real& other) {
        init();
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    Real& operator=(const Real& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }

    mpfr_srcptr get() const { return value_; }
    mpfr_ptr get() { return value_; }

private:
    // A positive zero.
    void init() {
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    }

    mp_limb_t limbs_[(kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t value_;
};

Real operator+(const Real& a, const Real& b);
Real operator-(const Real& a, const Real& b);
Real operator*(const Real& a, const Real& b);
Real operator/(const Real& a, const Real& b);
Real operator-(const Real& a);
inline bool operator==(const Real& a, const Real& b) {
    return mpfr_equal_p(a.get(), b.get()) != 0;
}
inline bool operator!=(const Real& a, const Real& b) {
    return !(a == b);
}
inline bool operator<(const Real& a, const Real& b) {
    return mpfr_less_p(a.get(), b.get()) != 0;
}
inline bool operator<=(const Real& a, const Real& b) {
    return mpfr_lessequal_p(a.get(), b.get()) != 0;
}
inline bool operator>(const Real& a, const Real& b) {
    return mpfr_greater_p(a.get(), b.get()) != 0;
}
inline bool operator>=(const Real& a, const Real& b) {
    return mpfr_greaterequal_p(a.get(), b.get()) != 0;
}

Real sqrt(const Real& x);
Real atan(const Real& x);
Real sin(const Real& x);
Real cos(const Real& x);
Real pow(const Real& base, const Real& exponent);

inline bool is_nan(const Real& x) {
    return mpfr_nan_p(x.get()) != 0;
}
// The nearest whole number, a half going to the even one.
Real nearbyint(const Real& x);
// A whole number within the 64-bit range as an integer.
inline std::int64_t integer_value(const Real& whole) {
    if constexpr (sizeof(long) >= sizeof(std::int64_t))
        return mpfr_get_si(whole.get(), MPFR_RNDZ);
    else
        return mpfr_get_sj(whole.get(), MPFR_RNDZ);
}
// The nearest single, or an infinity beyond the largest.
inline float nearest_float(const Real& x) {
    return mpfr_get_flt(x.get(), MPFR_RNDN);
}

}   // namespace console
