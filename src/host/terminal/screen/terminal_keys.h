#pragma once
// The program thread's one blocking point in the terminal: it waits, without spinning, for the
// terminal's bytes, the clock's deadline and the signals' wake-up pipe at once. Everything the
// terminal has sent is decoded and queued at each wait, whether the program waits for a key or only
// for the clock, so type-ahead during pauses stays queued and a long paste does not hold back the
// terminal's interrupt key behind it; the screen is drawn only when the program is left waiting. Ctrl+Z,
// resuming and resizing are handled here, where the program is known to be at rest, and so is the
// notice of a pending break. Keys typed while the terminal is too small to show the screen are
// dropped. At the end of the terminal's input (it has gone away), the end is requested once the keys
// read before it have been taken. Once the end is requested, every wait returns at once.

#include <optional>
#include <string_view>
#include <vector>

#include "host/posix/signals.h"
#include "host/shared/steady_clock.h"
#include "host/shared/timed_key_decoder.h"
#include "host/terminal/screen/terminal_screen.h"
#include "machine/host.h"

namespace host::terminal {

class TerminalKeys final : public machine::KeySource {
public:
    // Watches the terminal and the wake-up pipe; throws std::system_error when it cannot.
    TerminalKeys(shared::SteadyClock& clock, TerminalScreen& screen, posix::Signals& signals);
    ~TerminalKeys() override;
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    void wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
              bool until_key) override;

private:
    // Ctrl+Z, resuming and resizing; the notice of a pending break.
    void handle_signals(const machine::Keyboard& keyboard);
    // Milliseconds a wait may sleep: to the deadline, to the escape timeout, or for ever (-1).
    int timeout_ms(std::optional<machine::TickUnits> deadline) const;
    // Waits up to `timeout` ms for the terminal or the wake-up pipe; false when waiting fails.
    // terminal_ready_ then says whether the terminal has bytes (or has gone), woken_ whether a
    // signal's byte is in the pipe, silent_ whether a wait that could sleep ran out.
    bool wait_for_terminal(int timeout);
    // Reads what the terminal has sent so far into the keyboard; false when it had nothing.
    bool drain_terminal(machine::Keyboard& keyboard);
    void read_terminal(machine::Keyboard& keyboard);
    void end_input(machine::Keyboard& keyboard);
    // The terminal's answers to the screen's questions are no keys: only the rest comes here.
    void decode(machine::Keyboard& keyboard, std::string_view bytes);
    void settle_escape(machine::Keyboard& keyboard);
    void push_decoded(machine::Keyboard& keyboard);

    shared::SteadyClock& clock_;
    TerminalScreen& screen_;
    posix::Signals& signals_;
    shared::TimedKeyDecoder decoder_;
    std::vector<machine::Key> decoded_;
    bool terminal_ready_ = false;
    bool woken_ = false;
    bool silent_ = false;
    bool input_ended_ = false;
    int epoll_fd_;
};

}   // namespace host::terminal
