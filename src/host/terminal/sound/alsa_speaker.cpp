#include "host/terminal/sound/alsa_speaker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "host/terminal/sound/alsa_library.h"

namespace host::terminal {

namespace {

constexpr int kPeriodMs = 10;
constexpr std::int64_t kLingerSamples =
    AlsaSpeaker::kSampleRate / 2;   // silence kept playing before the device is let go
constexpr std::int64_t kMaxBehindSamples =
    AlsaSpeaker::kSampleRate;   // older samples (after a stop) are skipped
constexpr std::int64_t kLeadInSamples =
    AlsaSpeaker::kSampleRate / 50;   // covers the wake-up of a tone queued while idle
constexpr unsigned kDeviceLatencyUs = 50'000;

// libasound reports its troubles on stderr, which would spoil the screen; a missing device is
// no trouble here.
extern "C" void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}   // namespace

AlsaSpeaker::AlsaSpeaker(const shared::SteadyClock& clock) : clock_(clock) {
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "non posso avviare l'altoparlante");
    thread_ = std::thread([this] { run(); });
}

AlsaSpeaker::~AlsaSpeaker() {
    stopping_.store(true);
    wake();
    thread_.join();
    close(wake_fd_);
}

void AlsaSpeaker::queued(const machine::ScheduledTone& tone) {
    {
        const std::lock_guard lock(mutex_);
        if (silent_) return;
        renderer_.add(tone);
    }
    wake();
}

void AlsaSpeaker::silenced(machine::TickUnits at) {
    const std::lock_guard lock(mutex_);
    renderer_.silence(at);
}

void AlsaSpeaker::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

bool AlsaSpeaker::open_device() {
    alsa_ = alsa_library();
    if (alsa_ == nullptr) return false;
    alsa_->set_error_handler(ignore_alsa_error);
    // Opened without waiting, so that a device another program holds means silence, not a hang.
    if (alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    if (alsa_->nonblock(pcm_, 0) < 0 ||
        alsa_->set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                          kDeviceLatencyUs) < 0) {
        alsa_->close(pcm_);
        return false;
    }
    return true;
}

void AlsaSpeaker::run() {
    if (!open_device()) {
        const std::lock_guard lock(mutex_);
        silent_ = true;
        return;
    }
    while (!stopping_.load()) {
        play_until_now();
        bool idle = false;
        {
            const std::lock_guard lock(mutex_);
            idle = renderer_.silent_from(rendered_ - kLingerSamples);
        }
        if (idle && running_) {
            alsa_->drain(pcm_);
            running_ = false;
        }
        pollfd wake{wake_fd_, POLLIN, 0};
        poll(&wake, 1, running_ ? kPeriodMs : -1);
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = read(wake_fd_, &count, sizeof count);
    }
    play_until_now();
    if (running_) alsa_->drain(pcm_);
    alsa_->close(pcm_);
}

void AlsaSpeaker::play_until_now() {
    const std::int64_t target = renderer_.sample_at(clock_.now());
    if (!running_) {
        // Starting after a quiet spell: the silence in between is not played.
        alsa_->prepare(pcm_);
        running_ = true;
        // A tone queued while the thread slept is heard from its start, however late it woke.
        std::int64_t from = target - kLeadInSamples;
        {
            const std::lock_guard lock(mutex_);
            if (const auto first = renderer_.first_sound_from(rendered_)) from = std::min(from, *first);
        }
        rendered_ = std::max(rendered_, from);
    }
    rendered_ = std::max(rendered_, target - kMaxBehindSamples);
    std::vector<std::int16_t> samples(
        static_cast<std::size_t>(std::max<std::int64_t>(0, target - rendered_)));
    if (samples.empty()) return;
    {
        const std::lock_guard lock(mutex_);
        renderer_.render(rendered_, samples);
    }
    rendered_ = target;
    std::size_t done = 0;
    while (done < samples.size()) {
        const snd_pcm_sframes_t written = alsa_->write(pcm_, samples.data() + done, samples.size() - done);
        if (written >= 0) {
            done += static_cast<std::size_t>(written);
        } else if (alsa_->recover(pcm_, static_cast<int>(written), 1) < 0) {
            return;   // the device is gone; the program goes on without it
        }
    }
}

}   // namespace host::terminal
