/*
 * Plays the machine's devices from a script and records what the program does with them. Time
 * moves only in wait, and frames are stamped with it.
 */
#include "host/virtual/virtual_host.h"

#include <algorithm>

namespace host::virtual_ {

void VirtualHost::fail_printer_at(std::size_t byte_index, machine::PrinterStatus status) {
    fail_at_ = byte_index;
    fail_status_ = status;
}

void VirtualHost::wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
                       bool until_key) {
    if (until_key && !keyboard.has_key()) {
        if (script_.empty()) {
            keys_exhausted_ = true;
            keyboard.request_break();
            return;
        }
        // One event is used up per wait, and the clock stays where it is.
        const ScriptedKey next = script_.front();
        script_.pop_front();
        if (next.is_break)
            keyboard.request_break();
        else
            keyboard.push(next.key);
        return;
    }
    // A deadline already past must not turn the clock back.
    if (deadline) now_ = std::max(now_, *deadline);
}

void VirtualHost::silenced(machine::TickUnits at) {
    for (auto& tone : tones_) tone = machine::silenced_at(tone, at);
}

machine::PrinterStatus VirtualHost::send(std::uint8_t byte) {
    const std::size_t index = bytes_sent_++;
    // With a failure set at 3, bytes 0 to 2 are printed; later ones are counted but not kept.
    if (fail_at_ && index >= *fail_at_) return fail_status_;
    printed_ += static_cast<char>(byte);
    job_ += static_cast<char>(byte);
    return {};
}

machine::PrinterStatus VirtualHost::end_job() {
    // Only accepted bytes fill job_, so a job without them is not counted.
    if (job_.empty()) return {};
    job_.clear();
    ++jobs_;
    return fail_job_end_;
}

void VirtualHost::present(const machine::VideoMemory& video) {
    if (!keep_frames_ || video.version() == presented_version_) return;
    presented_version_ = video.version();
    frames_.push_back({now_, video});
}

}   // namespace host::virtual_
