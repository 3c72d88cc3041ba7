#pragma once
// The speaker's queue of up to 32 tones, kept as a schedule: each tone gets its start and end on the
// clock when it is added (it starts when the previous one ends, or at once when the speaker is idle),
// so "when is there room for one more" and "when has everything played" are questions
// about the clock. The speaker back end renders what the schedule says is sounding.

#include <algorithm>
#include <cstdint>
#include <deque>

#include "machine/time.h"

namespace machine {

struct ScheduledTone {
    int divisor = 0;   // the speaker sounds at kTimerHz / divisor
    TickUnits start;
    TickUnits end;
    constexpr bool operator==(const ScheduledTone&) const = default;
};

// What a silence at `at` leaves of `tone`: a tone sounding then stops there, one still to come is
// never heard (it ends at its start), one that has ended stays as it was.
constexpr ScheduledTone silenced_at(ScheduledTone tone, TickUnits at) {
    tone.end = std::max(tone.start, std::min(tone.end, at));
    return tone;
}

class ToneQueue {
public:
    static constexpr int kCapacity = 32;

    // The first moment at which fewer than kCapacity tones are waiting.
    TickUnits room_at(TickUnits now);
    // The moment the last queued tone ends (now, when nothing is queued).
    TickUnits drained_at(TickUnits now);
    ScheduledTone add(int divisor, std::int64_t length_units, TickUnits now);
    void silence() { tones_.clear(); }

private:
    void forget_finished(TickUnits now);
    std::deque<ScheduledTone> tones_;
};

}   // namespace machine
