#include "console/real_mpfr.h"

#include <cstring>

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

Real operator+(const Real& a, const Real& b) {
    return rounded([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator-(const Real& a, const Real& b) {
    return rounded([&](mpfr_ptr r) { return mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); });
}
Real operator*(const Real& a, const Real& b) {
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
    return rounded([&](mpfr_ptr r) { return mpfr_roundeven(r, x.get()); });
}

}   // namespace console
