#include "console/real_mpfr.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace console {

namespace {

// The x87 extended format in MPFR's terms (significands in [0.5, 1)): the largest finite value is
// below 2^16384 and the smallest subnormal is 2^-16445 = 0.5 x 2^-16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;

// MPFR keeps the exponent range per thread; every thread that computes sets the x87 one once.
// Nothing else in the program changes it.
void use_x87_range() {
    thread_local bool set = false;
    if (set) return;
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
    set = true;
}

// Rounds to 64 bits within the x87 range, then to the fewer bits of a subnormal there.
template <typename Operation>
Real rounded(Operation operation) {
    use_x87_range();
    Real result;
    const int ternary = operation(result.get());
    // Only a result in the subnormals' exponents has fewer bits; the check spares the others a call.
    if (mpfr_regular_p(result.get()) && mpfr_get_exp(result.get()) < kEmin + Real::kPrecision - 1)
        mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    return result;
}

// Away from the ends of the x87 range, where no exact result can overflow or be subnormal.
bool far_from_range_ends(mpfr_exp_t exponent) {
    return exponent >= kEmin + 2 * Real::kPrecision && exponent <= kEmax - 2 * Real::kPrecision;
}

}   // namespace

Real::Real(double value) {
    std::uint64_t bits = 0;   // the WebAssembly build's library has no std::bit_cast
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased_exponent = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const bool negative = bits >> 63 != 0;
    if (biased_exponent == 0x7ff) {   // an infinity or NaN
        init();
        mpfr_set_d(value_, value, MPFR_RNDN);
    } else if (biased_exponent == 0) {   // a zero or a subnormal
        set_exactly(negative, fraction, -1074);
    } else {
        set_exactly(negative, fraction | std::uint64_t{1} << 52, biased_exponent - 1075);
    }
}

// The program's counters, coordinates and lengths are sums and products that need no rounding at
// all: those whose exact value 62 bits hold are made here from the operands' bits, without the
// library, and so are their whole numbers and singles.
std::optional<Real::Exact> Real::exact() const {
    if (!mpfr_regular_p(value_)) return std::nullopt;
    const mpfr_exp_t exponent = mpfr_custom_get_exp(value_);
    if (!far_from_range_ends(exponent)) return std::nullopt;
    const std::uint64_t bits = significand();
    const int zeros = std::countr_zero(bits);
    return Exact{mpfr_signbit(value_) != 0, bits >> zeros, exponent - kPrecision + zeros,
                 static_cast<int>(kPrecision) - zeros};
}

std::optional<Real> Real::exactly(bool negative, std::uint64_t magnitude, mpfr_exp_t exponent) {
    if (magnitude != 0 && !far_from_range_ends(exponent + std::bit_width(magnitude))) return std::nullopt;
    Real result;
    result.set_exactly(negative, magnitude, exponent);
    return result;
}

// 62 bits must hold both operands lined up on the lower one's last bit.
std::optional<Real> Real::exact_sum(const Real& a, const Real& b, bool negate_b) {
    const auto x = a.exact();
    const auto y = b.exact();
    if (!x || !y) return std::nullopt;
    const mpfr_exp_t low = std::min(x->exponent, y->exponent);
    const mpfr_exp_t x_shift = x->exponent - low;
    const mpfr_exp_t y_shift = y->exponent - low;
    if (x->width + x_shift > 62 || y->width + y_shift > 62) return std::nullopt;
    const auto x_bits = static_cast<std::int64_t>(x->odd << x_shift);
    const auto y_bits = static_cast<std::int64_t>(y->odd << y_shift);
    const std::int64_t sum = (x->negative ? -x_bits : x_bits) + (y->negative != negate_b ? -y_bits : y_bits);
    // An exact zero from two opposite values is a positive zero, rounding to nearest.
    const std::uint64_t magnitude =
        sum < 0 ? 0 - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
    return exactly(sum < 0, magnitude, sum == 0 ? 0 : low);
}

Real operator+(const Real& a, const Real& b) {
    if (const auto sum = Real::exact_sum(a, b, false)) return *sum;
    return rounded([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator-(const Real& a, const Real& b) {
    if (const auto difference = Real::exact_sum(a, b, true)) return *difference;
    return rounded([&](mpfr_ptr r) { return mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator*(const Real& a, const Real& b) {
    const auto x = a.exact();
    const auto y = b.exact();
    if (x && y && x->width + y->width <= 64)
        if (const auto product =
                Real::exactly(x->negative != y->negative, x->odd * y->odd, x->exponent + y->exponent))
            return *product;
    return rounded([&](mpfr_ptr r) { return mpfr_mul(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator/(const Real& a, const Real& b) {
    return rounded([&](mpfr_ptr r) { return mpfr_div(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator-(const Real& a) {
    return rounded([&](mpfr_ptr r) { return mpfr_neg(r, a.get(), MPFR_RNDN); });
}

Real sqrt(const Real& x) {
    return rounded([&](mpfr_ptr r) { return mpfr_sqrt(r, x.get(), MPFR_RNDN); });
}
Real atan(const Real& x) {
    return rounded([&](mpfr_ptr r) { return mpfr_atan(r, x.get(), MPFR_RNDN); });
}
Real sin(const Real& x) {
    return rounded([&](mpfr_ptr r) { return mpfr_sin(r, x.get(), MPFR_RNDN); });
}
Real cos(const Real& x) {
    return rounded([&](mpfr_ptr r) { return mpfr_cos(r, x.get(), MPFR_RNDN); });
}
Real pow(const Real& base, const Real& exponent) {
    return rounded([&](mpfr_ptr r) { return mpfr_pow(r, base.get(), exponent.get(), MPFR_RNDN); });
}
Real nearbyint(const Real& x) {
    const auto v = x.exact();
    if (!v) return rounded([&](mpfr_ptr r) { return mpfr_roundeven(r, x.get()); });
    if (v->exponent >= 0) return x;
    const auto fraction_bits = static_cast<int>(-v->exponent);
    // Below one half (the odd significand ends at least one bit under the half), a zero of the sign.
    if (v->width < fraction_bits) return *Real::exactly(v->negative, 0, 0);
    std::uint64_t whole = fraction_bits == 64 ? 0 : v->odd >> fraction_bits;
    const std::uint64_t rest =
        fraction_bits == 64 ? v->odd : v->odd & ((std::uint64_t{1} << fraction_bits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fraction_bits - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    return *Real::exactly(v->negative, whole, 0);
}

float nearest_float(const Real& x) {
    // A value that a double holds is rounded to a single once, by the hardware, as the library would.
    if (const auto v = x.exact();
        v && v->width <= 53 && v->exponent + v->width > -1000 && v->exponent + v->width < 1000) {
        const double magnitude = std::ldexp(static_cast<double>(v->odd), static_cast<int>(v->exponent));
        return static_cast<float>(v->negative ? -magnitude : magnitude);
    }
    return mpfr_get_flt(x.get(), MPFR_RNDN);
}

}   // namespace console
