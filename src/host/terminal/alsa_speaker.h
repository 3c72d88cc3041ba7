#pragma once
// The tone schedule played on the default ALSA device by a thread of its own. The thread renders,
// every few milliseconds, the samples of the program's clock up to now (never ahead, so every tone
// is heard from its very start) and hands them to the device; the device's own pace is never the
// clock. With nothing to play for a while the device is drained and the thread sleeps until the
// next tone is queued, so an idle program costs no time.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/terminal/steady_clock.h"
#include "host/terminal/tone_renderer.h"
#include "machine/host.h"

struct _snd_pcm;

namespace host {

class AlsaSpeaker final : public machine::Speaker {
public:
    static constexpr int kSampleRate = 48000;

    // Takes an open playback device, already set to 16-bit mono at kSampleRate.
    AlsaSpeaker(_snd_pcm* pcm, const SteadyClock& clock);
    // Plays what is due up to now, lets the device finish it, and closes it.
    ~AlsaSpeaker() override;
    AlsaSpeaker(const AlsaSpeaker&) = delete;
    AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

    void queued(const machine::ScheduledTone& tone) override;
    void silenced(machine::TickUnits at) override;

private:
    void run();
    // Renders and writes the samples from rendered_ up to the clock's now.
    void play_until_now();
    void wake();

    _snd_pcm* const pcm_;
    const SteadyClock& clock_;
    std::mutex mutex_;   // guards renderer_ between the program thread and the sound thread
    ToneRenderer renderer_{kSampleRate};
    std::int64_t rendered_ = 0;   // the next sample to write; sound thread only
    bool running_ = false;        // the device is playing; sound thread only
    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}   // namespace host
