#pragma once
// The Real of every platform: GNU MPFR at precision 64, each operation rounded to nearest (ties to
// even) and then into the x87 extended format's exponent range with its subnormals, so that x86-64,
// aarch64 and WebAssembly all compute the bits that the x87 hardware computes. Arctangent, sine,
// cosine and powers are correctly rounded, which the C library's long double functions are not
// always. The significand lives inside the object, so a Real never touches the heap.

#include <algorithm>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>

// The conversions of 64-bit integers (intmax_t) on every platform.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace console {

class Real {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    Real() { init(); }
    // Every double and every whole number up to 64 bits converts exactly. The program makes a Real
    // of each constant and each stored value every time it uses one, so the significand is set
    // here rather than by a call into the library.
    Real(double value);
    template <std::integral T>
    Real(T value) {
        const auto bits = static_cast<std::uint64_t>(value);
        if constexpr (std::is_signed_v<T>)
            set_exactly(value < 0, value < 0 ? 0 - bits : bits, 0);
        else
            set_exactly(false, bits, 0);
    }
    // A long double of another platform may hold more bits than a Real: no silent rounding.
    Real(long double) = delete;

    // The MPFR value points into the object itself, so a copy sets its own.
    Real(const Real& other) { copy(other); }
    Real& operator=(const Real& other) {
        if (this != &other) copy(other);
        return *this;
    }

    // The values are exact, so they are compared here, without calls into the library.
    std::partial_ordering compare(const Real& other) const {
        if (mpfr_nan_p(value_) || mpfr_nan_p(other.value_)) return std::partial_ordering::unordered;
        const int sign = this->sign();
        if (sign != other.sign()) return sign <=> other.sign();
        if (sign == 0) return std::partial_ordering::equivalent;
        const std::strong_ordering magnitude = magnitude_order(other);
        return sign > 0 ? magnitude : 0 <=> magnitude;
    }

    // A whole number within the 64-bit range, read from its bits (anything else from the library).
    std::int64_t whole_number() const {
        if (mpfr_zero_p(value_)) return 0;
        const mpfr_exp_t exponent = mpfr_regular_p(value_) ? mpfr_custom_get_exp(value_) : 0;
        if (exponent < 1 || exponent > 64) return mpfr_get_sj(value_, MPFR_RNDZ);
        const std::uint64_t magnitude = significand() >> (64 - exponent);
        return static_cast<std::int64_t>(mpfr_signbit(value_) ? 0 - magnitude : magnitude);
    }

    mpfr_srcptr get() const { return value_; }
    mpfr_ptr get() { return value_; }

private:
    // A regular value as +/- odd x 2^exponent, `odd` being `width` bits long; nothing for a zero,
    // an infinity, a NaN or a value near the ends of the x87 range, where only the library rounds.
    struct Exact {
        bool negative = false;
        std::uint64_t odd = 0;
        mpfr_exp_t exponent = 0;
        int width = 0;
    };
    std::optional<Exact> exact() const;
    // +/- magnitude x 2^exponent when it is far from the ends of the x87 range (a zero has the sign).
    static std::optional<Real> exactly(bool negative, std::uint64_t magnitude, mpfr_exp_t exponent);
    // a + b, or a - b, when no rounding is needed.
    static std::optional<Real> exact_sum(const Real& a, const Real& b, bool negate_b);
    friend Real operator+(const Real& a, const Real& b);
    friend Real operator-(const Real& a, const Real& b);
    friend Real operator*(const Real& a, const Real& b);
    friend Real nearbyint(const Real& x);
    friend float nearest_float(const Real& x);

    // A positive zero.
    void init() {
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    }
    // magnitude x 2^exponent, which the 64 bits hold exactly; a zero keeps its sign.
    void set_exactly(bool negative, std::uint64_t magnitude, mpfr_exp_t exponent) {
        const int sign = negative ? -1 : 1;
        if (magnitude == 0) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, limbs_);
            return;
        }
        // MPFR's significand is a fraction with its leading bit set, its lowest limb first.
        const int shift = std::countl_zero(magnitude);
        const std::uint64_t significand = magnitude << shift;
        for (std::size_t limb = 0; limb < std::size(limbs_); ++limb)
            limbs_[limb] = static_cast<mp_limb_t>(significand >> (limb * GMP_NUMB_BITS));
        mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent + 64 - shift, kPrecision, limbs_);
    }
    std::uint64_t significand() const {
        std::uint64_t bits = 0;
        for (std::size_t limb = 0; limb < std::size(limbs_); ++limb)
            bits |= static_cast<std::uint64_t>(limbs_[limb]) << (limb * GMP_NUMB_BITS);
        return bits;
    }
    // -1, 0 or 1; not for a NaN.
    int sign() const { return mpfr_zero_p(value_) ? 0 : (mpfr_signbit(value_) ? -1 : 1); }
    // Of two values that are neither zeros nor NaNs; an infinity is above every finite value.
    std::strong_ordering magnitude_order(const Real& other) const {
        const bool infinite = mpfr_inf_p(value_);
        const bool other_infinite = mpfr_inf_p(other.value_);
        if (infinite || other_infinite) return infinite <=> other_infinite;
        const auto exponents = mpfr_custom_get_exp(value_) <=> mpfr_custom_get_exp(other.value_);
        if (exponents != 0) return exponents;
        for (std::size_t limb = std::size(limbs_); limb-- > 0;)
            if (limbs_[limb] != other.limbs_[limb]) return limbs_[limb] <=> other.limbs_[limb];
        return std::strong_ordering::equal;
    }
    void copy(const Real& other) {
        std::copy(std::begin(other.limbs_), std::end(other.limbs_), limbs_);
        value_[0] = other.value_[0];
        mpfr_custom_move(value_, limbs_);
    }

    static_assert(kPrecision == 64 && 64 % GMP_NUMB_BITS == 0, "the significand is one 64-bit number");
    mp_limb_t limbs_[kPrecision / GMP_NUMB_BITS]{};   // set by a regular value only: a zero, an infinity or a
                                                      // NaN has no significand
    mpfr_t value_;
};

Real operator+(const Real& a, const Real& b);
Real operator-(const Real& a, const Real& b);
Real operator*(const Real& a, const Real& b);
Real operator/(const Real& a, const Real& b);
Real operator-(const Real& a);
// A NaN is unordered: every comparison with one is false, but !=.
inline std::partial_ordering operator<=>(const Real& a, const Real& b) {
    return a.compare(b);
}
inline bool operator==(const Real& a, const Real& b) {
    return a.compare(b) == 0;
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
    return whole.whole_number();
}
// The nearest single, or an infinity beyond the largest.
float nearest_float(const Real& x);

}   // namespace console
