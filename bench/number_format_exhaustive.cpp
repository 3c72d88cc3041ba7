// Every finite single through format_number, against the independent exact method, and every
// formatted single read back by the value parser to the same single. Parallel over the cores;
// prints the count of mismatches (the goal is 0) and the time taken.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "console/line_reader.h"
#include "console/number_format.h"
#include "support/reference_format.h"

int main() {
    // hardware_concurrency may return 0; without the max no thread would start and nothing would
    // be checked.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> checked{0}, format_mismatches{0}, parse_mismatches{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            std::uint64_t count = 0, bad_format = 0, bad_parse = 0;
            // Each worker takes every workers-th pattern: with 8 workers, number 3 takes 3, 11, 19
            // and so on. The counter has 64 bits because a 32-bit one would wrap before reaching
            // the end.
            for (std::uint64_t bits = w; bits < kPatterns; bits += workers) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                // Infinities and NaNs take 2^24 of the 2^32 patterns, so a full run checks
                // 4278190080 singles.
                if (!std::isfinite(value)) continue;
                ++count;
                const std::string text = console::format_number(value);
                if (text != testing_support::reference_format(value)) {
                    // The limit of five is for each worker and each kind; mismatches past it are
                    // still counted.
                    if (bad_format++ < 5)
                        std::printf("format mismatch: %08x %s\n", static_cast<unsigned>(bits), text.c_str());
                }
                console::LineReader reader(text);
                const float back = reader.take_number().value;
                // Compared by value, so -0 and 0 count as equal, while a NaN read back would be a
                // mismatch.
                if (back != value) {
                    if (bad_parse++ < 5)
                        std::printf("read-back mismatch: %08x %s\n", static_cast<unsigned>(bits),
                                    text.c_str());
                }
            }
            // Added once per worker, which keeps the shared atomics out of the loop.
            checked += count;
            format_mismatches += bad_format;
            parse_mismatches += bad_parse;
        });
    }
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("finite singles checked: %llu\n", static_cast<unsigned long long>(checked.load()));
    std::printf("format_number mismatches: %llu\n",
                static_cast<unsigned long long>(format_mismatches.load()));
    std::printf("read-back mismatches: %llu\n", static_cast<unsigned long long>(parse_mismatches.load()));
    std::printf("threads: %u, seconds: %.1f\n", workers, seconds);
    // The exit status is 0 only when both counts are zero.
    return format_mismatches == 0 && parse_mismatches == 0 ? 0 : 1;
}
