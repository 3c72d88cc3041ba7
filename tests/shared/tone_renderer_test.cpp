// The tone schedule as samples: frequency, length and order of the tones, on the program's clock.

#include "host/shared/tone_renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::shared::ToneRenderer;
using machine::ScheduledTone;
using machine::TickUnits;

constexpr int kRate = 48000;

struct Run {
    std::int64_t first = 0;   // sample index
    std::int64_t length = 0;
};

// The samples from 0 to `count`, rendered in chunks of `chunk` as the speaker's thread would.
std::vector<std::int16_t> render(ToneRenderer& renderer, std::int64_t count, std::int64_t chunk) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (std::int64_t at = 0; at < count; at += chunk) {
        const std::int64_t n = std::min(chunk, count - at);
        renderer.render(
            at, std::span(samples).subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(n)));
    }
    return samples;
}

// Where the sound is: runs of non-zero samples.
std::vector<Run> sounding(const std::vector<std::int16_t>& samples) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        if (runs.empty() || runs.back().first + runs.back().length != static_cast<std::int64_t>(i))
            runs.push_back({static_cast<std::int64_t>(i), 0});
        ++runs.back().length;
    }
    return runs;
}

// Sample indexes at which the wave goes from low to high, within [from, to).
std::vector<std::int64_t> rising_edges(const std::vector<std::int16_t>& samples, std::int64_t from,
                                       std::int64_t to) {
    std::vector<std::int64_t> edges;
    for (std::int64_t i = from + 1; i < to; ++i)
        if (samples[static_cast<std::size_t>(i - 1)] < 0 && samples[static_cast<std::size_t>(i)] > 0)
            edges.push_back(i);
    return edges;
}

TEST(ToneRenderer, TheMenuToneIs2501HzForOneTick) {
    ToneRenderer renderer(kRate);
    // 2500 Hz gives divisor 477; one tick is 32 units; the tone starts at tick 10.
    renderer.add({477, TickUnits{320}, TickUnits{352}});
    const auto samples = render(renderer, kRate, 480);
    const auto runs = sounding(samples);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, renderer.sample_at(TickUnits{320}));
    EXPECT_EQ(runs[0].first, 26365);   // 10 x 65536 / 1193182 s, rounded up to a sample
    EXPECT_NEAR(runs[0].length, 65536.0 / 1193182 * kRate, 1.0);
    const auto edges = rising_edges(samples, runs[0].first, runs[0].first + runs[0].length);
    ASSERT_GE(edges.size(), 100u);
    const double hz = (edges.size() - 1) * double{kRate} / double(edges.back() - edges.front());
    EXPECT_NEAR(hz, 1193182.0 / 477, 2.0);
    EXPECT_EQ(samples[static_cast<std::size_t>(runs[0].first)], ToneRenderer::kAmplitude) << "starts high";
}

TEST(ToneRenderer, QueuedTonesFollowEachOtherWithNoGapWhateverTheChunks) {
    // The intro's first two boxes: 6.94 ticks at 2006 Hz, then 6.64 ticks at 2036 Hz, back to back.
    const ScheduledTone first{1193182 / 2006, TickUnits{0}, TickUnits{222}};
    const ScheduledTone second{1193182 / 2036, TickUnits{222}, TickUnits{222 + 212}};
    std::vector<std::int16_t> reference;
    for (const std::int64_t chunk :
         {std::int64_t{1}, std::int64_t{97}, std::int64_t{480}, std::int64_t{48000}}) {
        ToneRenderer renderer(kRate);
        renderer.add(first);
        renderer.add(second);
        const auto samples = render(renderer, kRate, chunk);
        const auto runs = sounding(samples);
        ASSERT_EQ(runs.size(), 1u) << "no silent sample between the tones, chunk " << chunk;
        EXPECT_EQ(runs[0].first, 0);
        EXPECT_EQ(runs[0].length, renderer.sample_at(second.end));
        if (reference.empty())
            reference = samples;
        else
            EXPECT_EQ(samples, reference) << "the chunk size changes nothing, chunk " << chunk;
    }
    // The change of frequency is where the schedule says.
    const std::int64_t boundary = ToneRenderer(kRate).sample_at(TickUnits{222});
    const auto before = rising_edges(reference, 0, boundary);
    const auto after = rising_edges(reference, boundary, static_cast<std::int64_t>(reference.size()));
    const double hz_before = (before.size() - 1) * double{kRate} / double(before.back() - before.front());
    const double hz_after = (after.size() - 1) * double{kRate} / double(after.back() - after.front());
    EXPECT_NEAR(hz_before, 1193182.0 / (1193182 / 2006), 3.0);
    EXPECT_NEAR(hz_after, 1193182.0 / (1193182 / 2036), 3.0);
}

TEST(ToneRenderer, SilencingCutsTheSoundingToneAndDropsTheWaitingOnes) {
    ToneRenderer renderer(kRate);
    renderer.add({1491, TickUnits{0}, TickUnits{64}});
    renderer.add({1492, TickUnits{64}, TickUnits{208}});
    EXPECT_FALSE(renderer.silent_from(renderer.sample_at(TickUnits{100})));
    renderer.silence(TickUnits{16});
    EXPECT_TRUE(renderer.silent_from(renderer.sample_at(TickUnits{16})));
    const auto runs = sounding(render(renderer, kRate, 480));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first + runs[0].length, renderer.sample_at(TickUnits{16}));
}

TEST(ToneRenderer, KnowsWhenTheLastSoundEnds) {
    ToneRenderer renderer(kRate);
    EXPECT_TRUE(renderer.silent_from(0));
    renderer.add({477, TickUnits{320}, TickUnits{352}});
    const std::int64_t end = renderer.sample_at(TickUnits{352});
    // Rendering past the tone forgets it, but not when it ended.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(end + 10));
    renderer.render(0, samples);
    EXPECT_FALSE(renderer.silent_from(end - 1));
    EXPECT_TRUE(renderer.silent_from(end));
}

TEST(ToneRenderer, FindsWhereTheNextSoundBegins) {
    ToneRenderer renderer(kRate);
    EXPECT_EQ(renderer.first_sound_from(0), std::nullopt);
    renderer.add({1491, TickUnits{64}, TickUnits{70}});
    renderer.add({1491, TickUnits{128}, TickUnits{128}});   // cut to nothing by a silence
    renderer.add({477, TickUnits{192}, TickUnits{224}});
    const std::int64_t first = renderer.sample_at(TickUnits{64});
    EXPECT_EQ(renderer.first_sound_from(0), first) << "a tone still to come: its start";
    EXPECT_EQ(renderer.first_sound_from(first + 10), first + 10) << "a tone sounding: right away";
    EXPECT_EQ(renderer.first_sound_from(renderer.sample_at(TickUnits{70})),
              renderer.sample_at(TickUnits{192}))
        << "past the first tone, the empty one is skipped";
    EXPECT_EQ(renderer.first_sound_from(renderer.sample_at(TickUnits{224})), std::nullopt);
}

}   // namespace
