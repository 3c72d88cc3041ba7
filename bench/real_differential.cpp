// The two Reals side by side: the program's own calculation modules, built once on the x87 path and
// once on the MPFR path (two shared modules loaded into this process), run with the same random
// inputs, in and beyond the ranges people type. Every single each run stored is compared bit for
// bit, and so is the run error that ended it. Prints each difference with its inputs and the count
// of differences (the goal is 0).
//
// real_differential X87_MODULE MPFR_MODULE [RUNS [THREADS]]

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc_chain.h"
#include "shell/calculations.h"

namespace {

// Opens one module and returns its entry function. The handle stays open because the function's
// code lives in the module.
bench::RunChain load(const char* path) {
    // RTLD_LOCAL keeps the symbols of one module out of the lookups for the next, as both define
    // the same names. RTLD_NOW makes an unresolved function fail here and not in the middle of a
    // run.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        std::exit(2);
    }
    return reinterpret_cast<bench::RunChain>(dlsym(module, bench::kRunChainSymbol));
}

// The typed text of a single, which reads back as exactly that single.
std::string text_of(float value) {
    char buffer[32];
    // Nine significant digits are enough to tell any two singles apart; 0.1 comes out as
    // 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// The values of one run, from its own seed.
class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : random_(seed) {}

    // A value as a person types it in [low, high] with a few decimals, now and then one with all the
    // digits of a single, and three in a hundred beyond it: zero, negative, huge, tiny, any single.
    std::string typed(double low, double high) {
        // A single draw picks the kind of value: below 0.03 one beyond the range, from there to
        // 0.13 one with all digits, otherwise one with few decimals.
        const double draw = uniform(0, 1);
        if (draw < 0.03) return beyond();
        const double value = low + (high - low) * uniform(0, 1);
        if (draw < 0.13) return text_of(static_cast<float>(value));
        char buffer[48];
        // The cast gives 0 to 3 decimals. Rounding can leave the range: 0.42 drawn from 0.3 to 1
        // becomes "0" without decimals.
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(uniform(0, 4)), value);
        return buffer;
    }
    template <std::size_t N>
    std::string one_of(const std::array<const char*, N>& choices, double other_low, double other_high) {
        if (uniform(0, 1) < 0.03) return typed(other_low, other_high);
        // The remainder keeps the index valid should the draw round up to N itself.
        return choices[static_cast<std::size_t>(uniform(0, N)) % N];
    }
    // Both ends are included: count(1, 10) truncates a draw from 0 to 10 and adds 1.
    int count(int low, int high) { return low + static_cast<int>(uniform(0, high - low + 1)); }
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

private:
    std::string beyond() {
        switch (count(0, 4)) {
            case 0:
                return "0";
            case 1:
                // typed can come back to beyond, with a chance of three in a hundred, so the text
                // may start with two minus signs.
                return typed(0, 1000).insert(0, 1, '-');
            case 2:
                // The exponent stops at 38.5 because the largest single is about 3.4e38, or 10 to
                // the 38.53; a larger power could become infinite.
                return text_of(static_cast<float>(std::pow(10.0, uniform(5, 38.5))));
            case 3:
                // This reaches down into the subnormal singles; 1e-45 still rounds to the smallest
                // of them and not to zero.
                return text_of(static_cast<float>(std::pow(10.0, uniform(-45, -5))));
            default: {
                // Every bit pattern is equally likely, which spreads the values over all
                // exponents. Infinities and NaNs are drawn again.
                float value;
                do value = std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
                while (!std::isfinite(value));
                return text_of(value);
            }
        }
    }
    std::mt19937_64 random_;
};

// The same texts as the nominal voltages of the cable items, since voltage_class accepts only an
// exact match.
constexpr std::array kVoltages{"0.38", "3", "6", "10", "15", "20"};
// The nine output powers of the motor rating items.
constexpr std::array kMotorPowers{"0.25", "0.55", "1.1", "2.2", "3", "5.5", "11", "22", "30"};

// The lines typed for one run of the calculation of menu option `calculation`, after "n" to the
// printing question.
std::vector<std::string> lines_for(int calculation, Inputs& in) {
    using shell::kOptionOf;
    // The two line calculations keep this opening, with K as its second line; the other two
    // replace it below.
    std::vector<std::string> lines{"n", in.typed(0.3, 1)};
    auto joined = [](std::initializer_list<std::string> values) {
        std::string line;
        for (const std::string& value : values) {
            if (!line.empty()) line += ',';
            line += value;
        }
        return line;
    };
    if (calculation == kOptionOf<calc::LineEndLoadSizingState>) {
        // Mostly a load that the voltage can carry (L x P / 400 below V²), so that the section
        // search runs; the rest is asked again.
        const std::string V = in.one_of(kVoltages, 0, 30);
        const double L = in.uniform(0.01, 10);
        // With V = 6 and L = 4 this is 480 x 36 / 4 = 4320, while the limit is 3600, so about one
        // power in six lies above it.
        const double carried = 1.2 * 400 * std::pow(std::atof(V.c_str()), 2) / L;
        // V may be zero or huge here, so the clamp keeps the upper end of the power range between
        // 2 and 20000.
        lines.push_back(
            joined({in.typed(L, L), in.typed(1, std::clamp(carried, 2.0, 20000.0)), V, in.typed(0, 2)}));
        lines.push_back(joined({in.typed(0.5, 10), in.typed(0.5, 10)}));
    } else if (calculation == kOptionOf<calc::RadialLineSizingState>) {
        lines.push_back(joined({in.one_of(kVoltages, 0, 30), in.typed(0.5, 10), in.typed(0.5, 10)}));
        const int loads = in.count(1, 10);
        // One count in twenty is drawn freely, while the lines below still follow `loads`. The
        // calculation may then find too few lines or too many.
        lines.push_back(in.uniform(0, 1) < 0.05 ? in.typed(0, 12) : std::to_string(loads));
        double distance = 0;
        // Distances add up, so they rise from load to load, except for the one in twenty drawn
        // freely.
        for (int k = 0; k < loads; ++k) {
            distance += in.uniform(0.01, 3);
            lines.push_back(in.uniform(0, 1) < 0.05 ? in.typed(0, 30)
                                                    : text_of(static_cast<float>(distance)));
        }
        for (int k = 0; k < loads; ++k) lines.push_back(joined({in.typed(1, 2000), in.typed(0, 2)}));
    } else if (calculation == kOptionOf<calc::PowerFactorCorrectionState>) {
        // No K is typed for this calculation, so the opening is cut back to the printing answer.
        lines.clear();
        lines.push_back("n");
        const int conditions = in.count(1, 15);
        lines.push_back(in.uniform(0, 1) < 0.05 ? in.typed(0, 20) : std::to_string(conditions));
        for (int i = 0; i < conditions; ++i)
            lines.push_back(joined({in.typed(1, 744), in.typed(1, 5000), in.typed(0, 3)}));
        lines.push_back(in.uniform(0, 1) < 0.5 ? "1" : "0");
    } else if (calculation == kOptionOf<calc::MotorPlantPowerState>) {
        lines.clear();
        lines.push_back("n");
        const int groups = in.count(1, 10);
        lines.push_back(in.uniform(0, 1) < 0.05 ? in.typed(0, 12) : std::to_string(groups));
        // The third value is drawn as a real number, so a drive type may be typed with a fraction.
        for (int g = 0; g < groups; ++g)
            lines.push_back(joined({in.one_of(kMotorPowers, 0, 40), in.typed(1, 60), in.typed(1, 7)}));
    }
    return lines;
}

// Describes how two runs differ, one line for each finding; an empty text means that no difference
// was found.
std::string differences(const bench::ChainRun& x87, const bench::ChainRun& mpfr) {
    std::string text;
    char buffer[160];
    if (x87.error_code != mpfr.error_code || x87.error_location != mpfr.error_location) {
        std::snprintf(buffer, sizeof buffer, "  run error: x87 %d at %d, mpfr %d at %d\n", x87.error_code,
                      x87.error_location, mpfr.error_code, mpfr.error_location);
        text += buffer;
    }
    // With different lengths the indices no longer name the same member, so comparing single by
    // single would mean nothing.
    if (x87.stored.size() != mpfr.stored.size()) {
        std::snprintf(buffer, sizeof buffer, "  stored: x87 %zu singles, mpfr %zu\n", x87.stored.size(),
                      mpfr.stored.size());
        return text + buffer;
    }
    for (std::size_t i = 0; i < x87.stored.size(); ++i) {
        // Comparing bits tells 0 from -0 and lets two identical NaNs count as equal; the float
        // comparison would do neither.
        if (std::bit_cast<std::uint32_t>(x87.stored[i]) == std::bit_cast<std::uint32_t>(mpfr.stored[i]))
            continue;
        std::snprintf(buffer, sizeof buffer, "  single %zu: x87 %.9g (%08x), mpfr %.9g (%08x)\n", i,
                      static_cast<double>(x87.stored[i]), std::bit_cast<std::uint32_t>(x87.stored[i]),
                      static_cast<double>(mpfr.stored[i]), std::bit_cast<std::uint32_t>(mpfr.stored[i]));
        text += buffer;
    }
    return text;
}

}   // namespace

// Exits with 0 when no run differs, 1 when some do, and 2 when the arguments or the modules cannot
// be used.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s X87_MODULE MPFR_MODULE [RUNS [THREADS]]\n", argv[0]);
        return 2;
    }
    const bench::RunChain x87 = load(argv[1]);
    const bench::RunChain mpfr = load(argv[2]);
    const std::uint64_t runs = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 100000000;
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one.
    const unsigned threads = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4]))
                                      : std::max(1u, std::thread::hardware_concurrency());

    constexpr std::size_t kCount = shell::kCalculationCount;
    // Indexed by menu option, which starts at 1, so element 0 stays unused. The workers share
    // these counters, hence the atomics.
    std::array<std::atomic<std::uint64_t>, kCount + 1> done{}, failed{}, ran_out{}, differing{}, singles{};
    std::atomic<std::int64_t> x87_ns{0}, mpfr_ns{0};   // time spent in each module
    std::mutex print;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        // w is captured by value because the loop goes on changing it. The rest is captured by
        // reference and outlives the workers, which are joined below.
        workers.emplace_back([&, w] {
            // Each worker takes every threads-th run: with four threads, worker 1 does runs 1, 5,
            // 9 and so on, without a shared queue.
            for (std::uint64_t i = w; i < runs; i += threads) {
                const int calculation = static_cast<int>(i % kCount) + 1;
                // The seed depends on the run number alone, so a run has the same inputs with any
                // number of threads. Multiplying by an odd number keeps the seeds of different
                // runs distinct.
                Inputs in(i * 0x9E3779B97F4A7C15ull + 20261224);
                const std::vector<std::string> lines = lines_for(calculation, in);
                bench::ChainRun a, b;
                const auto t0 = std::chrono::steady_clock::now();
                const bool known = x87(calculation, lines, a);
                const auto t1 = std::chrono::steady_clock::now();
                // The second module is called only if the first knows the option.
                if (!known || !mpfr(calculation, lines, b)) {
                    std::fprintf(stderr, "the modules have no calculation %d\n", calculation);
                    std::exit(2);
                }
                const auto t2 = std::chrono::steady_clock::now();
                x87_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
                mpfr_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(t2 - t1).count();
                ++done[calculation];
                singles[calculation] += a.stored.size();
                // Errors are counted from the x87 run; a different error in the other module shows
                // up as a difference.
                if (a.error_code != 0) ++failed[calculation];
                if (a.ran_out) ++ran_out[calculation];
                const std::string diff = differences(a, b);
                if (diff.empty()) continue;
                // Counts runs, however many singles differ in one.
                ++differing[calculation];
                // Held to the end of this pass, so the typed lines and the differences of one run
                // print together.
                const std::lock_guard lock(print);
                std::printf("difference in run %llu, calculation %d, typed:",
                            static_cast<unsigned long long>(i), calculation);
                for (const std::string& line : lines) std::printf(" [%s]", line.c_str());
                std::printf("\n%s", diff.c_str());
            }
        });
    }
    // The totals below are complete only once every worker has ended.
    for (auto& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::uint64_t total_differences = 0;
    for (std::size_t c = 1; c <= kCount; ++c) {
        std::printf(
            "%.*s: runs %llu (ended by a run error %llu, asking again %llu), singles compared %llu, "
            "differences %llu\n",
            static_cast<int>(shell::kOptionTexts[c - 1].size()), shell::kOptionTexts[c - 1].data(),
            static_cast<unsigned long long>(done[c].load()),
            static_cast<unsigned long long>(failed[c].load()),
            static_cast<unsigned long long>(ran_out[c].load()),
            static_cast<unsigned long long>(singles[c].load()),
            static_cast<unsigned long long>(differing[c].load()));
        total_differences += differing[c];
    }
    // At least 1, so that zero runs do not divide by zero.
    const double all_runs = static_cast<double>(std::max<std::uint64_t>(1, runs));
    // The times are summed over all threads, so this is the cost of one run and not a share of the
    // elapsed time: 5,000,000,000 ns over 100,000 runs gives 50 us.
    std::printf("one run (the whole dialogue on the virtual machine), mean: x87 %.1f us, mpfr %.1f us\n",
                static_cast<double>(x87_ns.load()) / all_runs / 1000,
                static_cast<double>(mpfr_ns.load()) / all_runs / 1000);
    std::printf("runs with a difference: %llu\nthreads: %u, seconds: %.1f\n",
                static_cast<unsigned long long>(total_differences), threads, seconds);
    return total_differences == 0 ? 0 : 1;
}
