#pragma once
// The tone schedule played through Windows' waveOut on the default sound device, by a thread of
// its own, which opens the device first so that it does not hold up the first frame; without a
// device the program runs silently, with the same timing, and says nothing. Every few milliseconds
// the thread renders the samples of the program's clock up to now (never ahead, so every tone is
// heard from its very start) and hands them to the device as one more buffer; the device's own
// pace is never the clock (a device may report buffers done early). With nothing to play for a
// while the thread sleeps until the next tone is queued.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "host/shared/steady_clock.h"
#include "host/shared/tone_renderer.h"
#include "machine/host.h"

namespace host::windows {

class WaveSpeaker final : public machine::Speaker {
public:
    static constexpr int kSampleRate = 48000;

    explicit WaveSpeaker(const shared::SteadyClock& clock);
    // Plays what is due up to now, lets the device finish it, and closes it.
    ~WaveSpeaker() override;
    WaveSpeaker(const WaveSpeaker&) = delete;
    WaveSpeaker& operator=(const WaveSpeaker&) = delete;

    void queued(const machine::ScheduledTone& tone) override;
    void silenced(machine::TickUnits at) override;

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
    };

    bool open_device();
    void run();
    // Renders the samples from rendered_ up to the clock's now and hands them to the device.
    void play_until_now();
    // Lets go of the buffers the device is done with; with `all`, waits for every one.
    void release_buffers(bool all);

    const shared::SteadyClock& clock_;
    HWAVEOUT device_ = nullptr;   // sound thread only, like buffers_, rendered_ and running_
    std::deque<Buffer> buffers_;
    std::int64_t rendered_ = 0;   // the next sample to hand over
    bool running_ = false;        // samples are being handed over
    std::mutex mutex_;            // guards renderer_ and silent_ between the program and the sound thread
    shared::ToneRenderer renderer_{kSampleRate};
    bool silent_ = false;   // there is no device: tones are not kept
    HANDLE wake_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}   // namespace host::windows
