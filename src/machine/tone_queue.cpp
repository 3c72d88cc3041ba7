/*
 * Answers questions about the clock from the schedule, dropping finished tones first so that only
 * unfinished ones count.
 */
#include "machine/tone_queue.h"

#include <algorithm>

namespace machine {

void ToneQueue::forget_finished(TickUnits now) {
    while (!tones_.empty() && tones_.front().end <= now) tones_.pop_front();
}

TickUnits ToneQueue::room_at(TickUnits now) {
    forget_finished(now);
    if (static_cast<int>(tones_.size()) < kCapacity) return now;
    // With 33 tones left, index 1 is taken: when that tone ends, 31 remain, one below capacity.
    return tones_[tones_.size() - kCapacity].end;
}

TickUnits ToneQueue::drained_at(TickUnits now) {
    forget_finished(now);
    return tones_.empty() ? now : tones_.back().end;
}

ScheduledTone ToneQueue::add(int divisor, std::int64_t length_units, TickUnits now) {
    const TickUnits start = drained_at(now);
    const ScheduledTone tone{divisor, start, TickUnits{start.count + length_units}};
    tones_.push_back(tone);
    return tone;
}

}   // namespace machine
