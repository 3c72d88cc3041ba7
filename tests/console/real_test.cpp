// The arithmetic of the formulas, the same on every platform: a 64-bit significand rounded to
// nearest even, the x87 format's exponent range with its subnormals, exact conversions, correctly
// rounded functions. Each case tells a 64-bit significand from a double's 53 bits and from a
// binary128's 113, and the x87 range from a wider one.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "console/arith.h"

namespace {

using console::power;
using console::Real;

// 2^exponent, exactly.
Real two_to(int exponent) {
    // Exact only while the power is one a double can hold, from 2^-1074 to 2^1023. Powers nearer
    // the ends of the x87 range go through power() instead.
    return std::ldexp(1.0, exponent);
}

// Doubling changes every finite value but zero, so zero is excluded first. A NaN passes that check
// but fails the second, since it equals nothing.
bool is_infinite(const Real& x) {
    return x != 0 && x == x * 2;
}

// The smallest subnormal of the x87 format, and its infinity.
Real smallest_subnormal() {
    // The lowest normal exponent is -16382 and 63 bits lie below the leading one, so the last unit
    // is 2^-(16382 + 63) = 2^-16445. A double literal for it would be zero.
    return power(0.5, 16445);
}
Real x87_infinity() {
    // 2^16383 is the largest power of two in range, so it is the doubling that overflows.
    return power(2, 16383) * 2;
}

// The library's value, its sign included; any NaN for a NaN.
bool same_as(const Real& ours, mpfr_srcptr theirs) {
    // The NaN case comes first because mpfr_equal_p is false whenever either side is a NaN. It
    // also takes +0 and -0 as equal, hence the separate comparison of signs.
    if (mpfr_nan_p(theirs)) return console::is_nan(ours);
    return mpfr_equal_p(ours.get(), theirs) != 0 && mpfr_signbit(ours.get()) == mpfr_signbit(theirs);
}

TEST(Real, SixtyFourSignificantBitsRoundedToNearestEven) {
    const Real one = 1;
    // With 64 significant bits, values from 1 up to 2 are 2^-63 apart; the ties below are built
    // from halves of this unit.
    const Real ulp = two_to(-63);   // of 1
    EXPECT_TRUE(one + ulp - one == ulp) << "a double's 53 bits lose it";
    EXPECT_TRUE(one + ulp / 2 == one) << "a tie goes to the even neighbour; 113 bits keep it";
    EXPECT_TRUE(one + ulp + ulp / 2 == one + 2 * ulp) << "a tie from an odd neighbour goes up";
    // The parentheses matter: the two small terms are summed first, so that only one rounding
    // happens at 1. Added one by one, 2^-64 would be a tie back to 1 and 2^-66 would then vanish
    // too.
    EXPECT_TRUE(one + (two_to(-64) + two_to(-66)) == one + ulp) << "above the tie, up";
    EXPECT_TRUE(one - two_to(-64) != one) << "below 1 the unit halves";
    // Just below 1 the unit is 2^-64, so 2^-66 is a quarter of it and the difference rounds back
    // to 1.
    EXPECT_TRUE(one - two_to(-66) == one);
    EXPECT_TRUE(Real(3) / 3 == 1);
    // A third rounds up to 0xAAAAAAAAAAAAAAAB * 2^-65. Three times that is 1 + 2^-65, a quarter of
    // a unit above 1, which rounds to 1 exactly.
    EXPECT_TRUE(Real(1) / 3 * 3 == 1);
    // At 64 bits the root of 2 is rounded down, and its square lands one unit below 2. In doubles
    // the same product comes out above 2, so this also tells the two precisions apart.
    EXPECT_TRUE(console::sqrt(Real(2)) * console::sqrt(Real(2)) == 2 - two_to(-63));
}

TEST(Real, ConversionsAreExact) {
    // The two operands differ only in the last of 64 bits. Converted by way of a double, both
    // would become 2^64 and the difference would be 0.
    EXPECT_TRUE(Real(std::numeric_limits<std::uint64_t>::max()) -
                    Real(std::numeric_limits<std::uint64_t>::max() - 1) ==
                1);
    // The magnitude 2^63 does not fit a std::int64_t, so a conversion cannot get it by negating
    // the signed value.
    EXPECT_TRUE(Real(std::numeric_limits<std::int64_t>::min()) == -two_to(63));
    EXPECT_TRUE(Real(0.1) - Real(0.1f) != 0) << "a double constant takes part at its own precision";
    EXPECT_EQ(console::integer_value(Real(std::numeric_limits<std::int64_t>::max())),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(console::nearest_float(Real(0.1)), 0.1f);
    EXPECT_EQ(console::nearest_float(1 + two_to(-24)), 1.0f) << "a tie goes to the even single";
    // The last bit of the significand, 2^-63, lifts the value just above the tie, so it must round
    // up. Rounding to a double on the way would drop that bit and give 1.0f.
    EXPECT_EQ(console::nearest_float(1 + two_to(-24) + two_to(-63)), 1.0f + 0x1p-23f);
    // The value is one and a half units of 2^-149, halfway between one unit and two; the even
    // choice is two units, 2^-148.
    EXPECT_EQ(console::nearest_float(two_to(-149) * 3 / 2), 0x1p-148f) << "a tie among subnormal singles";
    EXPECT_TRUE(std::isinf(console::nearest_float(two_to(128))));
}

// The conversions build the significand themselves: each must give what the library's own gives.
TEST(Real, ConversionsGiveTheLibrarysValues) {
    mpfr_t theirs;
    // The same precision as Real, so that the library's value can be compared bit for bit.
    mpfr_init2(theirs, Real::kPrecision);
    // Besides signed zeros and the ends of the double range, the list holds subnormal doubles.
    // They have no implicit leading bit, so their significand must be shifted up to fill the
    // 64-bit one, with the exponent lowered to match.
    const double doubles[] = {0.0,
                              -0.0,
                              1,
                              -1,
                              0.1,
                              -2.5,
                              1e300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -0x1.23456789abcdp-1050,
                              0x1p63,
                              -0x1.fffffffffffffp62};
    for (const double d : doubles) {
        mpfr_set_d(theirs, d, MPFR_RNDN);
        EXPECT_TRUE(same_as(Real(d), theirs)) << d;
    }
    const std::int64_t wholes[] = {0,
                                   1,
                                   -1,
                                   7,
                                   -32768,
                                   32767,
                                   1234567890123,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t w : wholes) {
        mpfr_set_sj(theirs, w, MPFR_RNDN);
        EXPECT_TRUE(same_as(Real(w), theirs)) << w;
        EXPECT_EQ(console::integer_value(Real(w)), w);
        // Only the values that survive the narrowing go through the conversion from int as well;
        // 1234567890123 and the two 64-bit limits are left out.
        if (w == static_cast<int>(w)) {
            EXPECT_TRUE(same_as(Real(static_cast<int>(w)), theirs)) << w;
        }
    }
    mpfr_set_uj(theirs, std::numeric_limits<std::uint64_t>::max(), MPFR_RNDN);
    EXPECT_TRUE(same_as(Real(std::numeric_limits<std::uint64_t>::max()), theirs));
    EXPECT_TRUE(is_nan(Real(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(is_infinite(Real(-std::numeric_limits<double>::infinity())));
    // Copy construction and assignment over a value already there must both keep the sign and
    // every bit of the significand.
    const Real copied = Real(-0.1);
    Real assigned;
    assigned = copied;
    mpfr_set_d(theirs, -0.1, MPFR_RNDN);
    EXPECT_TRUE(same_as(copied, theirs) && same_as(assigned, theirs) && same_as(Real(assigned), theirs));
    mpfr_clear(theirs);
}

TEST(Real, ComparisonsAgreeWithTheLibrarysForEveryPair) {
    const Real tiny = smallest_subnormal();
    const Real infinity = x87_infinity();
    // Neighbours one unit apart, both zeros, subnormals, infinities and a NaN (infinity -
    // infinity) meet each other and themselves, in both orders.
    const std::vector<Real> values = {0,
                                      Real(-0.0),
                                      1,
                                      -1,
                                      1 + two_to(-63),
                                      1 - two_to(-64),
                                      -1 - two_to(-63),
                                      0.1,
                                      -0.1,
                                      tiny,
                                      -tiny,
                                      tiny * 2,
                                      infinity,
                                      -infinity,
                                      infinity - infinity,
                                      two_to(64),
                                      -two_to(64)};
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            const Real& a = values[i];
            const Real& b = values[j];
            const mpfr_srcptr x = a.get();
            const mpfr_srcptr y = b.get();
            EXPECT_EQ(a < b, mpfr_less_p(x, y) != 0) << i << " < " << j;
            EXPECT_EQ(a <= b, mpfr_lessequal_p(x, y) != 0) << i << " <= " << j;
            EXPECT_EQ(a > b, mpfr_greater_p(x, y) != 0) << i << " > " << j;
            EXPECT_EQ(a >= b, mpfr_greaterequal_p(x, y) != 0) << i << " >= " << j;
            EXPECT_EQ(a == b, mpfr_equal_p(x, y) != 0) << i << " == " << j;
            // Written as "not equal" rather than as the library's less-or-greater test, which is
            // false for a NaN; here a NaN must differ from everything, itself included.
            EXPECT_EQ(a != b, mpfr_equal_p(x, y) == 0) << i << " != " << j;
        }
    }
}

// Sums, differences and products that need no rounding, their whole numbers and their singles are
// made from the operands' bits: each must be the library's own, for every pair of values from
// whole numbers and halves to the ends of the x87 range.
TEST(Real, ExactResultsGiveTheLibrarysBits) {
    const Real tiny = smallest_subnormal();
    const Real infinity = x87_infinity();
    // The values near 2^127 are the largest single and one a quarter of a unit above it, which
    // must round back rather than overflow. 0x1.8p-149 is a tie between subnormal singles. The
    // powers of 16300 make products leave the x87 range at either end, and the last entry is a
    // NaN.
    const std::vector<Real> values = {0,
                                      Real(-0.0),
                                      1,
                                      -1,
                                      3,
                                      0.5,
                                      -2.5,
                                      3.5,
                                      0.1,
                                      0.06,
                                      -0.2,
                                      100,
                                      -640,
                                      32767,
                                      -32768,
                                      1234567890123,
                                      two_to(61),
                                      two_to(62) - 1,
                                      -two_to(63),
                                      3 * two_to(-60),
                                      1 + two_to(-63),
                                      1 - two_to(-64),
                                      Real(1) / 3,
                                      0x1.fffffep127,
                                      0x1.fffffe8p127,
                                      0x1p-149,
                                      0x1.8p-149,
                                      power(0.5, 16300),
                                      power(2, 16300),
                                      tiny,
                                      infinity,
                                      infinity - infinity};
    // The exponent range is a setting of the library, not of one variable, so the old limits are
    // kept and put back at the end for the tests that follow.
    mpfr_exp_t old_min = mpfr_get_emin();
    mpfr_exp_t old_max = mpfr_get_emax();
    // MPFR takes significands from 0.5 up to 1, so its exponents are one higher than the usual
    // ones: the smallest subnormal, 2^-16445, is 0.5 * 2^-16444, and everything finite is below
    // 2^16384.
    mpfr_set_emin(-16444);   // the x87 range, as the library sees it
    mpfr_set_emax(16384);
    mpfr_t theirs;
    mpfr_init2(theirs, Real::kPrecision);
    // Holds `theirs` by reference, so each call compares with whatever the library computed last.
    const auto same = [&theirs](const Real& ours) { return same_as(ours, theirs); };
    // == alone would take 0 and -0 as the same single and would reject two NaNs.
    const auto same_single = [](float ours, float theirs) {
        return std::isnan(ours) ? std::isnan(theirs)
                                : ours == theirs && std::signbit(ours) == std::signbit(theirs);
    };
    using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    const struct {
        const char* name;
        Real (*ours)(const Real&, const Real&);
        Operation theirs;
    } operations[] = {
        {"+", [](const Real& a, const Real& b) { return a + b; }, mpfr_add},
        {"-", [](const Real& a, const Real& b) { return a - b; }, mpfr_sub},
        {"*", [](const Real& a, const Real& b) { return a * b; }, mpfr_mul},
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            for (const auto& operation : operations) {
                const Real ours = operation.ours(values[i], values[j]);
                // The ternary value says whether this rounding went up, down or was exact. The
                // next call needs it to cut a subnormal result to its fewer bits without rounding
                // twice.
                const int ternary = operation.theirs(theirs, values[i].get(), values[j].get(), MPFR_RNDN);
                mpfr_subnormalize(theirs, ternary, MPFR_RNDN);
                EXPECT_TRUE(same(ours)) << i << ' ' << operation.name << ' ' << j;
                // This overwrites the library's result, so the check of the operation itself has
                // to come first. The whole number and the single are worked out from our own
                // result, so each is checked on its own.
                mpfr_roundeven(theirs, ours.get());
                EXPECT_TRUE(same(console::nearbyint(ours)))
                    << "whole of " << i << ' ' << operation.name << ' ' << j;
                EXPECT_TRUE(same_single(console::nearest_float(ours), mpfr_get_flt(ours.get(), MPFR_RNDN)))
                    << "single of " << i << ' ' << operation.name << ' ' << j;
            }
        }
    }
    // The checks above are EXPECT, which do not leave the function. An ASSERT that failed would
    // skip the clean-up and leave the narrowed exponent range in force for later tests.
    mpfr_clear(theirs);
    mpfr_set_emin(old_min);
    mpfr_set_emax(old_max);
}

TEST(Real, NearestWholeNumberTiesToEven) {
    // 2.4999999999999996 is the double just below 2.5, so it is no tie and goes down. 1e300 is
    // whole already and far beyond any 64-bit integer, so it must come back unchanged.
    const struct {
        double value, whole;
    } cases[] = {{2.5, 2}, {3.5, 4},      {-2.5, -2}, {-3.5, -4}, {2.4999999999999996, 2},
                 {0.5, 0}, {1e300, 1e300}};
    for (const auto& c : cases) EXPECT_TRUE(console::nearbyint(Real(c.value)) == c.whole) << c.value;
    // 2^62 takes 63 bits, which leaves exactly one for the half. The sum is therefore a true tie,
    // and goes to the even 2^62.
    EXPECT_TRUE(console::nearbyint(two_to(62) + Real(0.5)) == two_to(62)) << "64 bits hold the half";
}

TEST(Real, TheExponentRangeAndSubnormalsOfTheX87Format) {
    const Real largest_power = power(2, 16383);
    EXPECT_FALSE(is_infinite(largest_power));
    EXPECT_TRUE(is_infinite(largest_power * 2)) << "2^16384 overflows";
    // 2 - 2^-63 has all 64 bits set, which makes this the largest finite value.
    const Real largest = largest_power * (2 - two_to(-63));
    EXPECT_FALSE(is_infinite(largest));
    // The unit here is 2^(16383 - 63) = 2^16320, so 2^16319 is half of it. The significand is all
    // ones and so odd, and the tie goes up, out of range; a quarter unit, 2^16318, falls back.
    EXPECT_TRUE(is_infinite(largest + power(2, 16319))) << "half a unit more rounds up to 2^16384";
    EXPECT_FALSE(is_infinite(largest + power(2, 16318)));

    const Real smallest = smallest_subnormal();
    EXPECT_TRUE(smallest > 0);
    EXPECT_TRUE(smallest / 2 == 0) << "half of it is a tie, to the even zero";
    EXPECT_TRUE(smallest * 3 / 2 == smallest * 2) << "1.5 units is a tie, to the even 2";
    // Three quarters of a unit is nearer to one unit than to zero.
    EXPECT_TRUE(smallest * 3 / 4 == smallest);
    // A subnormal keeps fewer bits: 2^-16400 has its unit at 2^-16445, 45 bits down.
    const Real subnormal = power(0.5, 16400);
    // 2^-16400 * 2^-46 is 2^-16446, half the smallest unit. The subnormal is 2^45 units, an even
    // number, so the tie leaves it as it was. With 2^-44 the addition is two whole units and
    // stays.
    EXPECT_TRUE(subnormal * (1 + two_to(-46)) == subnormal);
    EXPECT_TRUE(subnormal * (1 + two_to(-44)) == subnormal + smallest * 2);
    const Real normal = power(0.5, 16000);
    // A normal value keeps all 64 bits, so the same factor that was lost above now shows.
    EXPECT_TRUE(normal * (1 + two_to(-46)) != normal);
    EXPECT_TRUE(power(0.5, 16382) * (1 + two_to(-63)) != power(0.5, 16382)) << "the smallest normal";
}

TEST(Real, InvalidOperationsGiveAnUndefinedValue) {
    const Real zero = 0;
    const Real infinity = x87_infinity();
    // The plain operators and functions return a NaN or an infinity and throw nothing; turning
    // such results into run errors is left to the checked functions, such as quotient and single.
    EXPECT_TRUE(console::is_nan(zero / zero));
    EXPECT_TRUE(console::is_nan(infinity - infinity));
    EXPECT_TRUE(console::is_nan(console::sqrt(Real(-1))));
    EXPECT_TRUE(console::is_nan(console::pow(Real(-8), Real(1.0 / 3))));
    EXPECT_TRUE(is_infinite(1 / zero));
    const Real nan = zero / zero;
    // A NaN is unordered: of the six comparisons only != holds, which rules out writing one
    // operator as the negation of another without a NaN check.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
}

// A value the compiler cannot see, so that it cannot work out a function of it at compile time.
Real at_run_time(float value) {
    volatile float opaque = value;
    return Real(opaque);
}

// Significand and power of two of the correctly rounded 64-bit values, worked out at high precision.
// The last three are singles where the C library's long double functions are one unit off.
TEST(Real, FunctionsAreCorrectlyRounded) {
    // Builds the expected value without rounding: the significand fits 64 bits, and scaling by a
    // power of two is exact. For pi / 4, 0xC90FDAA22168C235 * 2^-64 is about 0.7854.
    const auto value = [](std::int64_t sign, std::uint64_t significand, int exponent) {
        return sign * Real(significand) * two_to(exponent);
    };
    const struct {
        const char* name;
        Real computed, correct;
    } cases[] = {
        {"atan(1)", console::atan(at_run_time(1)), value(1, 0xC90FDAA22168C235, -64)},   // pi / 4
        {"sin(1)", console::sin(at_run_time(1)), value(1, 0xD76AA47848677021, -64)},
        {"cos(1)", console::cos(at_run_time(1)), value(1, 0x8A51407DA8345C92, -64)},
        {"2^0.3", console::pow(at_run_time(2), Real(0.3)), value(1, 0x9D9623DFFC1946B7, -63)},
        {"atan(0x1.c6166cp+19)", console::atan(at_run_time(0x1.c6166cp+19f)),
         value(1, 0xC90FD19CEFEE1559, -63)},
        {"cos(-0x1.6d393ep+0)", console::cos(at_run_time(-0x1.6d393ep+0f)),
         value(1, 0x9317278A31E3A87B, -66)},
        {"sin(-0x1.742efp+0)", console::sin(at_run_time(-0x1.742efp+0f)), value(-1, 0xFE404B29DC4A7AA9, -64)},
    };
    // Exact equality on purpose: a result one unit off in the last place is a failure here.
    for (const auto& c : cases) EXPECT_TRUE(c.computed == c.correct) << c.name;
}

}   // namespace
