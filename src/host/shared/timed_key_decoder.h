#pragma once
// The key decoder on a steady clock: the bytes a pending escape holds become keys once its timeout
// has passed with no further byte (KeyDecoder::kEscapeTimeoutMs from the last bytes that left them
// pending), so that a lone Escape byte is the Escape key. The caller reads the terminal, and sleeps
// no longer than deadline(); the clock is given, so that a test moves it.

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "host/shared/key_decoder.h"
#include "machine/keyboard.h"

namespace host::shared {

class TimedKeyDecoder {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Now = Time (*)();
    explicit TimedKeyDecoder(Now now = &std::chrono::steady_clock::now) : now_(now) {}

    // Appends to `keys` the key events that `bytes` complete.
    void feed(std::string_view bytes, std::vector<machine::Key>& keys);
    // When the bytes held become keys if nothing more comes; none when none are held.
    std::optional<Time> deadline() const;
    // Appends to `keys` what the bytes held become, once their timeout has passed.
    void settle(std::vector<machine::Key>& keys);
    // Nothing more will come: the bytes held become keys now.
    void end(std::vector<machine::Key>& keys);

private:
    Now now_;
    KeyDecoder decoder_;
    Time deadline_;
};

}   // namespace host::shared
