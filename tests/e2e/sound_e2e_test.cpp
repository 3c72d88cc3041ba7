// The speaker through the real sound library: the samples the program hands to the default ALSA
// device, which the test's own ALSA settings turn into a file (the program has no settings).

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "support/session.h"

namespace {

using e2e::TerminalUnderTest;

constexpr double kRate = 48000;
constexpr double kSamplesPerTick = 65536.0 / 1193182 * kRate;

struct Burst {
    std::size_t first = 0;
    std::size_t length = 0;
    double hz = 0;   // from the first and last rising edge
};

std::vector<Burst> bursts(const std::vector<std::int16_t>& samples) {
    std::vector<Burst> out;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        Burst burst{i, 0, 0};
        std::vector<std::size_t> edges;
        for (; i < samples.size() && samples[i] != 0; ++i)
            if (i > burst.first && samples[i - 1] < 0 && samples[i] > 0) edges.push_back(i);
        burst.length = i - burst.first;
        if (edges.size() >= 2)
            burst.hz = double(edges.size() - 1) * kRate / double(edges.back() - edges.front());
        out.push_back(burst);
    }
    return out;
}

TEST(Sound, TheMenuToneIs2500HzForOneTickBetweenTheIntroAndTheFarewell) {
    e2e::TempDir home;
    const auto recording = home.path() / "speaker.raw";
    e2e::record_sound(home.path(), recording);
    e2e::Launch launch;
    launch.home = home.path();
    launch.speed = 10;   // the speaker's thread gets a tenth of a second of real time to catch up
    TerminalUnderTest t(launch);
    ASSERT_TRUE(t.wait_for("OPZIONE SCELTA?")) << t.screen();
    t.type(testing_support::exit_option());
    t.press("Enter");
    ASSERT_TRUE(t.wait_for("Vuoi continuare-(s/n)?")) << t.screen();
    t.type("n");
    t.press("Enter");
    ASSERT_EQ(t.wait_for_exit(), 0);

    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    const auto heard = bursts(samples);
    // The intro's 100 ticks, its boxes and beeps as one sound, the menu tone, the farewell's beeps.
    ASSERT_EQ(heard.size(), 103u);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_NEAR(double(heard[i].length), 6.0 / 32 * kSamplesPerTick, 1.0) << i;
        EXPECT_NEAR(heard[i].hz, 1193182.0 / 1491, 2.0) << i;
    }
    const Burst& menu = heard[101];
    EXPECT_NEAR(double(menu.length), kSamplesPerTick, 1.0);
    EXPECT_NEAR(menu.hz, 1193182.0 / 477, 1193182.0 / 477 * 0.001) << "divisor 477, not 476 or 478";
    const Burst& farewell = heard[102];
    EXPECT_NEAR(double(farewell.length), 2 * 4.5 * kSamplesPerTick, 1.0) << "two beeps back to back";
    EXPECT_NEAR(farewell.hz, 1193182.0 / 1492, 1.0);
}

}   // namespace
