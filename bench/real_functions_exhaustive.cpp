// Arctangent, sine and cosine of the MPFR Real (correctly rounded to 64 bits) against the x87 path's
// C library functions of long double, on the singles the calculations feed them: the arctangent of
// every finite single, the sine and cosine of every single from -pi/2 to pi/2 (the angles the
// arctangent stores), and the intro's sin(3 s) and cos(s) for s = 1 to 100. Counts the results that
// differ in the 64-bit value and those that differ once stored as a single, and prints up to ten
// of each kind. Parallel over the cores.
//
// real_functions_exhaustive [STRIDE [THREADS]]   (every STRIDE-th single pattern; 1, the default, is all)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "console/real_mpfr.h"

namespace {

struct Tally {
    std::atomic<std::uint64_t> inputs{0}, raw{0}, stored{0};
};

std::mutex print_lock;

float single_of(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

long double x87_of(const console::Real& x) {
    return mpfr_get_ld(x.get(), MPFR_RNDN);   // exact: 64 bits in the x87 range
}

template <typename Mpfr, typename X87>
void compare(const char* name, float input, Mpfr mpfr, X87 x87, std::uint64_t& raw, std::uint64_t& stored) {
    const long double correct = x87_of(mpfr(console::Real(input)));
    const long double library = x87(static_cast<long double>(input));
    if (correct == library) return;
    const bool single_differs = static_cast<float>(correct) != static_cast<float>(library);
    if (single_differs) ++stored;
    if (raw++ < 10 || single_differs) {
        const std::lock_guard lock(print_lock);
        std::printf("%s(%a): correctly rounded %La, C library %La%s\n", name, static_cast<double>(input),
                    correct, library, single_differs ? "  STORED SINGLE DIFFERS" : "");
    }
}

}   // namespace

int main(int argc, char** argv) {
    const std::uint64_t stride = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const unsigned workers = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2]))
                                      : std::max(1u, std::thread::hardware_concurrency());
    Tally atan_tally, sin_tally, cos_tally;
    const auto start = std::chrono::steady_clock::now();
    const float half_pi = static_cast<float>(std::acos(-1.0L) / 2);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            std::uint64_t counts[3][3] = {};   // inputs, raw, stored for atan, sin, cos
            for (std::uint64_t bits = w * stride; bits < (std::uint64_t{1} << 32); bits += workers * stride) {
                const float x = single_of(static_cast<std::uint32_t>(bits));
                if (!std::isfinite(x)) continue;
                ++counts[0][0];
                compare(
                    "atan", x, [](const console::Real& r) { return console::atan(r); },
                    [](long double v) { return std::atan(v); }, counts[0][1], counts[0][2]);
                if (std::fabs(x) > half_pi) continue;
                ++counts[1][0];
                compare(
                    "sin", x, [](const console::Real& r) { return console::sin(r); },
                    [](long double v) { return std::sin(v); }, counts[1][1], counts[1][2]);
                ++counts[2][0];
                compare(
                    "cos", x, [](const console::Real& r) { return console::cos(r); },
                    [](long double v) { return std::cos(v); }, counts[2][1], counts[2][2]);
            }
            Tally* tallies[] = {&atan_tally, &sin_tally, &cos_tally};
            for (int f = 0; f < 3; ++f) {
                tallies[f]->inputs += counts[f][0];
                tallies[f]->raw += counts[f][1];
                tallies[f]->stored += counts[f][2];
            }
        });
    }
    for (auto& thread : threads) thread.join();

    // The intro's fan: the end points are whole pixels of 319 sin(3 s) + 320 and 99 cos(s) + 100.
    int intro_differences = 0;
    for (int s = 1; s <= 100; ++s) {
        const auto pixel = [](long double v) { return std::nearbyint(v); };
        const console::Real sine = console::sin(console::Real(3 * s)),
                            cosine = console::cos(console::Real(s));
        if (pixel(319 * x87_of(sine) + 320) != pixel(319 * std::sin(3.0L * s) + 320) ||
            pixel(99 * x87_of(cosine) + 100) != pixel(99 * std::cos(static_cast<long double>(s)) + 100))
            ++intro_differences;
        if (x87_of(sine) != std::sin(3.0L * s) || x87_of(cosine) != std::cos(static_cast<long double>(s)))
            std::printf("intro s = %d: the 64-bit sine or cosine differs\n", s);
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const char* names[] = {"atan", "sin", "cos"};
    const Tally* tallies[] = {&atan_tally, &sin_tally, &cos_tally};
    for (int f = 0; f < 3; ++f)
        std::printf("%-4s singles %llu, 64-bit results that differ %llu, stored singles that differ %llu\n",
                    names[f], static_cast<unsigned long long>(tallies[f]->inputs.load()),
                    static_cast<unsigned long long>(tallies[f]->raw.load()),
                    static_cast<unsigned long long>(tallies[f]->stored.load()));
    std::printf("intro pixels that differ: %d\nstride %llu, threads %u, seconds %.1f\n", intro_differences,
                static_cast<unsigned long long>(stride), workers, seconds);
    return atan_tally.stored + sin_tally.stored + cos_tally.stored + intro_differences == 0 ? 0 : 1;
}
