#pragma once
// The speaker's tone schedule as sound samples: a square wave at kTimerHz / divisor while a tone
// sounds, silence otherwise. Sample n is the moment n / rate seconds after the program's start on
// the program's own clock, so each tone lasts exactly its length and queued tones follow each other
// with no gap, however the sound device paces itself. Pure: the speaker's thread feeds the device.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "machine/tone_queue.h"

namespace host::shared {

class ToneRenderer {
public:
    static constexpr std::int16_t kAmplitude = 6000;

    explicit ToneRenderer(int sample_rate) : rate_(sample_rate) {}

    // The first sample at or after `point`.
    std::int64_t sample_at(machine::TickUnits point) const;

    void add(const machine::ScheduledTone& tone);
    // Every tone stops at `at`, the one sounding included.
    void silence(machine::TickUnits at);

    // Fills `out` with samples `first`, `first` + 1, ...; tones that end before them are forgotten,
    // so calls go forward in time.
    void render(std::int64_t first, std::span<std::int16_t> out);
    // The first sample at or after `from` at which a tone sounds, if any is queued.
    std::optional<std::int64_t> first_sound_from(std::int64_t from) const;
    // Nothing sounds from sample `from` on (whatever has been rendered already).
    bool silent_from(std::int64_t from) const { return sample_at(last_end_) <= from; }

private:
    const int rate_;
    std::deque<machine::ScheduledTone> tones_;
    machine::TickUnits last_end_;   // when the last sound stops
};

}   // namespace host::shared
