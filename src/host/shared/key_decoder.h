#pragma once
// Turns the bytes a terminal sends for key presses into the PC's key events: printable characters,
// Enter, Backspace (^H and ^?), Escape, the Left arrow and "any other key". A lone Escape byte is
// also how every escape sequence begins, so it stays pending until the next byte or a short timeout
// tells them apart; Escape followed by anything but "[" or "O" is Escape, then that key. Pure: the
// caller reads the terminal and keeps the time.

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keyboard.h"

namespace host::shared {

class KeyDecoder {
public:
    // How long a lone Escape byte waits for the rest of a sequence before it counts as the key.
    static constexpr int kEscapeTimeoutMs = 100;

    // Appends to `keys` the key events that `byte` completes (none, one, or two when it also
    // settles a pending Escape).
    void feed(std::uint8_t byte, std::vector<machine::Key>& keys);
    // True while bytes are held that a later byte could still complete.
    bool pending() const { return state_ != State::Ground; }
    // The escape timeout has passed with no further byte: whatever is held is settled.
    void time_out(std::vector<machine::Key>& keys);

private:
    enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, ConsoleFunction, Utf8 };
    void ground(std::uint8_t byte, std::vector<machine::Key>& keys);
    void control_sequence(std::uint8_t byte, std::vector<machine::Key>& keys);

    State state_ = State::Ground;
    int utf8_left_ = 0;       // continuation bytes still expected
    bool csi_plain_ = true;   // no parameter other than a leading "1" (an unmodified key)
    int csi_length_ = 0;
};

}   // namespace host::shared
