#pragma once
// The program thread's one blocking point in the Windows console: it waits, without spinning, for
// the console's input, the control events' wake-up and the clock's deadline at once
// (WaitForMultipleObjects with a time-out, the clock read again on waking, since only the clock
// says when a deadline is reached). Every key record that has arrived goes into the keyboard at each
// wait, so type-ahead during pauses stays queued; blinking characters are redrawn while it waits.
// The console's input modes are set for key records (no line editing, no echo, no escape
// sequences; Ctrl+C stays a control event) and put back at destruction. Once the end is requested,
// every wait returns at once.

#include <windows.h>

#include <optional>

#include "host/shared/steady_clock.h"
#include "host/windows/console_control.h"
#include "host/windows/console_screen.h"
#include "machine/host.h"

namespace host::windows {

class ConsoleKeys final : public machine::KeySource {
public:
    // Throws std::system_error when the console's input cannot be read.
    ConsoleKeys(const shared::SteadyClock& clock, ConsoleScreen& screen, const ConsoleControl& control);
    ~ConsoleKeys() override;
    ConsoleKeys(const ConsoleKeys&) = delete;
    ConsoleKeys& operator=(const ConsoleKeys&) = delete;

    void wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
              bool until_key) override;

private:
    // Moves the key records that have arrived into the keyboard; false when the input is gone.
    bool read_input(machine::Keyboard& keyboard);
    DWORD timeout_ms(std::optional<machine::TickUnits> deadline) const;

    const shared::SteadyClock& clock_;
    ConsoleScreen& screen_;
    HANDLE wake_;
    HANDLE input_ = INVALID_HANDLE_VALUE;
    DWORD former_mode_ = 0;
};

}   // namespace host::windows
