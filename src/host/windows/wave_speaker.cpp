/*
 * Turns scheduled tones into 16-bit mono samples and streams them to the sound device. The
 * program's thread only changes the renderer, under mutex_, and sets wake_ for a new tone; the
 * sound thread, in run(), renders from rendered_ up to the clock, hands the result over as one
 * buffer and frees the buffers already played. The device keeps pointers into buffers_, so an
 * accepted buffer stays there until its header is unprepared.
 */
#include "host/windows/wave_speaker.h"

#include <algorithm>
#include <system_error>

namespace host::windows {

namespace {

constexpr DWORD kPeriodMs = 10;
constexpr std::int64_t kLingerSamples = WaveSpeaker::kSampleRate / 2;    // before the thread sleeps
constexpr std::int64_t kMaxBehindSamples = WaveSpeaker::kSampleRate;     // older samples are skipped
constexpr std::int64_t kLeadInSamples = WaveSpeaker::kSampleRate / 50;   // a tone queued while idle
constexpr ULONGLONG kFinishMs = 2000;   // a device that has not played its last buffers by then is stopped

}   // namespace

WaveSpeaker::WaveSpeaker(const shared::SteadyClock& clock) : clock_(clock) {
    // Auto-reset: a tone queued while the thread is busy leaves the event set, so the next wait
    // returns at once.
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wake_ == nullptr)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "non posso avviare l'altoparlante");
    thread_ = std::thread([this] { run(); });
}

WaveSpeaker::~WaveSpeaker() {
    // Set before the event, so that a thread woken from an endless wait sees it and leaves the
    // loop.
    stopping_.store(true);
    SetEvent(wake_);
    thread_.join();
    CloseHandle(wake_);
}

void WaveSpeaker::queued(const machine::ScheduledTone& tone) {
    {
        const std::lock_guard lock(mutex_);
        if (silent_) return;
        renderer_.add(tone);
    }
    SetEvent(wake_);
}

void WaveSpeaker::silenced(machine::TickUnits at) {
    const std::lock_guard lock(mutex_);
    renderer_.silence(at);
}

bool WaveSpeaker::open_device() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kSampleRate * 2;
    return waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}

void WaveSpeaker::run() {
    if (!open_device()) {
        const std::lock_guard lock(mutex_);
        silent_ = true;
        return;
    }
    while (!stopping_.load()) {
        play_until_now();
        release_buffers(false);
        bool idle = false;
        {
            const std::lock_guard lock(mutex_);
            // Looks half a second behind rendered_, so that a short gap between tones does not
            // stop the stream.
            idle = renderer_.silent_from(rendered_ - kLingerSamples);
        }
        if (idle) running_ = false;
        WaitForSingleObject(wake_, running_ || !buffers_.empty() ? kPeriodMs : INFINITE);
    }
    play_until_now();
    release_buffers(true);
    waveOutClose(device_);
}

void WaveSpeaker::play_until_now() {
    const std::int64_t target = renderer_.sample_at(clock_.now());
    if (!running_) {
        // Starting after a quiet spell: the silence in between is not played.
        {
            const std::lock_guard lock(mutex_);
            const auto first = renderer_.first_sound_from(rendered_);
            if (!first) return;
            // Starts 20 ms before now, or at the first sound if that is earlier: with target
            // 100000 and first 99500 it starts at 99040, so 460 silent samples precede the tone.
            rendered_ = std::max(rendered_, std::min(target - kLeadInSamples, *first));
        }
        running_ = true;
    }
    // After a hold-up only the last second is rendered: rendered_ 10000 and target 154000 give
    // 106000.
    rendered_ = std::max(rendered_, target - kMaxBehindSamples);
    if (target <= rendered_) return;
    Buffer& buffer = buffers_.emplace_back();
    buffer.samples.resize(static_cast<std::size_t>(target - rendered_));
    {
        const std::lock_guard lock(mutex_);
        renderer_.render(rendered_, buffer.samples);
    }
    // Moves on even if the device then refuses the buffer: those samples are dropped, not sent
    // late.
    rendered_ = target;
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
    buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * sizeof(std::int16_t));
    if (waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
        buffers_.pop_back();
        return;
    }
    if (waveOutWrite(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
        buffers_.pop_back();
    }
}

void WaveSpeaker::release_buffers(bool all) {
    // One limit for all the buffers together, not one for each.
    const ULONGLONG give_up = GetTickCount64() + kFinishMs;
    while (!buffers_.empty()) {
        WAVEHDR& header = buffers_.front().header;
        if ((header.dwFlags & WHDR_DONE) == 0) {
            if (!all) return;
            if (GetTickCount64() >= give_up) waveOutReset(device_);   // marks every buffer done
            Sleep(kPeriodMs);
            continue;
        }
        waveOutUnprepareHeader(device_, &header, sizeof header);
        buffers_.pop_front();
    }
}

}   // namespace host::windows
