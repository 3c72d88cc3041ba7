#pragma once
// The test back end: scripted keys, a virtual clock in which waiting takes no real time, captured
// printer bytes with injectable failures, a recorded tone schedule and the frames the program
// presented. When the script runs out of keys while the program waits for one, the break request
// is raised, so that every run ends through the end sequence.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "machine/host.h"

namespace host::virtual_ {

struct Frame {
    machine::TickUnits at;
    machine::VideoMemory video;
};

// A scripted event: a key, or the break request.
struct ScriptedKey {
    machine::Key key;
    bool is_break = false;
};

class VirtualHost final : public machine::Clock,
                          public machine::KeySource,
                          public machine::Speaker,
                          public machine::PrinterSink,
                          public machine::Display {
public:
    machine::Host host() { return {*this, *this, *this, *this, *this}; }

    // Script: each key is delivered when the program waits for one.
    void type(machine::Key key) { script_.push_back({key, false}); }
    void type_break() { script_.push_back({{}, true}); }
    bool keys_exhausted() const { return keys_exhausted_; }

    // From the `byte_index`-th byte sent (counted from 0) the printer reports `status`.
    void fail_printer_at(std::size_t byte_index, machine::PrinterStatus status);

    // A job that printed something reports `status` at its end.
    void fail_job_end(machine::PrinterStatus status) { fail_job_end_ = status; }

    const std::string& printed() const { return printed_; }
    std::size_t print_jobs() const { return jobs_; }
    const std::vector<machine::ScheduledTone>& tones() const { return tones_; }
    const std::vector<Frame>& frames() const { return frames_; }
    // Recording every presented screen costs a copy of the video memory; fuzzing turns it off.
    void keep_frames(bool keep) { keep_frames_ = keep; }

    machine::TickUnits now() const override { return now_; }
    void wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
              bool until_key) override;
    void queued(const machine::ScheduledTone& tone) override { tones_.push_back(tone); }
    void silenced(machine::TickUnits at) override;
    machine::PrinterStatus send(std::uint8_t byte) override;
    machine::PrinterStatus end_job() override;
    void present(const machine::VideoMemory& video) override;

private:
    machine::TickUnits now_;
    std::deque<ScriptedKey> script_;
    bool keys_exhausted_ = false;
    std::string printed_;
    std::string job_;
    std::size_t jobs_ = 0;
    std::size_t bytes_sent_ = 0;
    std::optional<std::size_t> fail_at_;
    machine::PrinterStatus fail_status_;
    machine::PrinterStatus fail_job_end_;
    std::vector<machine::ScheduledTone> tones_;
    std::vector<Frame> frames_;
    bool keep_frames_ = true;
    std::uint64_t presented_version_ = ~std::uint64_t{0};
};

}   // namespace host::virtual_
