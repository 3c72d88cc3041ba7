#pragma once
// The tone schedule played on the default ALSA device by a thread of its own. The thread first
// loads the sound library and opens the device, so that neither holds up the first frame; without
// either (or with the device busy) the program runs silently, with the same timing, and says
// nothing. Then, every few milliseconds, it renders the samples of the program's clock up to now
// (never ahead, so every tone is heard from its very start) and hands them to the device; the
// device's own pace is never the clock. With nothing to play for a while the device is drained and
// the thread sleeps until the next tone is queued, so an idle program costs no time.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/shared/steady_clock.h"
#include "host/shared/tone_renderer.h"
#include "machine/host.h"

struct _snd_pcm;   // NOLINT(bugprone-reserved-identifier): the library's name

namespace host::terminal {

struct AlsaLibrary;

class AlsaSpeaker final : public machine::Speaker {
public:
    static constexpr int kSampleRate = 48000;

    explicit AlsaSpeaker(const shared::SteadyClock& clock);
    // Plays what is due up to now, lets the device finish it, and closes it.
    ~AlsaSpeaker() override;
    AlsaSpeaker(const AlsaSpeaker&) = delete;
    AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

    void queued(const machine::ScheduledTone& tone) override;
    void silenced(machine::TickUnits at) override;

private:
    // Loads the library and opens the device as 16-bit mono at kSampleRate; false: no sound.
    bool open_device();
    void run();
    // Renders and writes the samples from rendered_ up to the clock's now.
    void play_until_now();
    void wake();

    const shared::SteadyClock& clock_;
    const AlsaLibrary* alsa_ = nullptr;   // sound thread only, like pcm_, rendered_ and running_
    _snd_pcm* pcm_ = nullptr;
    std::int64_t rendered_ = 0;   // the next sample to write
    bool running_ = false;        // the device is playing
    std::mutex mutex_;            // guards renderer_ and silent_ between the program and the sound thread
    shared::ToneRenderer renderer_{kSampleRate};
    bool silent_ = false;   // there is no device: tones are not kept
    int wake_fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}   // namespace host::terminal
