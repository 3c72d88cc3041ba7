/*
 * Turns the moments of queued tones into sample numbers and fills the part of each tone that
 * overlaps the requested buffer. last_end_ is kept apart from the queue, so it still tells when
 * sound stops after render has dropped the tones.
 */
#include "host/shared/tone_renderer.h"

#include <algorithm>

#include "host/view/real_time.h"

namespace host::shared {

using machine::kTimerHz;

std::int64_t ToneRenderer::sample_at(machine::TickUnits point) const {
    return view::periods_until(point, rate_);
}

void ToneRenderer::add(const machine::ScheduledTone& tone) {
    tones_.push_back(tone);
    last_end_ = std::max(last_end_, tone.end);
}

void ToneRenderer::silence(machine::TickUnits at) {
    for (auto& tone : tones_) tone = machine::silenced_at(tone, at);
    last_end_ = std::min(last_end_, at);
}

void ToneRenderer::render(std::int64_t first, std::span<std::int16_t> out) {
    while (!tones_.empty() && sample_at(tones_.front().end) <= first) tones_.pop_front();
    std::fill(out.begin(), out.end(), std::int16_t{0});
    const std::int64_t last = first + static_cast<std::int64_t>(out.size());
    for (const auto& tone : tones_) {
        const std::int64_t start = sample_at(tone.start);
        const std::int64_t end = sample_at(tone.end);
        // Stopping here needs tones_ to be in order of start.
        if (start >= last) break;
        // The timer's output flips every divisor / 2 of its cycles, counted from the tone's start.
        const std::int64_t half_period_denominator = static_cast<std::int64_t>(tone.divisor) * rate_;
        // The range is clipped to the buffer but the phase counts from start, so a tone split over
        // two calls keeps its wave unbroken.
        for (std::int64_t n = std::max(start, first); n < std::min(end, last); ++n) {
            // Multiplying first avoids a rounded half period. With 10 samples to the half period,
            // sample 25 gives 2, which is even and so positive.
            const std::int64_t halves = (n - start) * kTimerHz * 2 / half_period_denominator;
            out[static_cast<std::size_t>(n - first)] = halves % 2 == 0 ? kAmplitude : -kAmplitude;
        }
    }
}

std::optional<std::int64_t> ToneRenderer::first_sound_from(std::int64_t from) const {
    for (const auto& tone : tones_) {
        const std::int64_t start = sample_at(tone.start);
        const std::int64_t end = sample_at(tone.end);
        // A tone too short to cover a sample has end equal to start and is passed over.
        if (end > start && end > from) return std::max(start, from);
    }
    return std::nullopt;
}

}   // namespace host::shared
