/*
 * Feeds console input to the keyboard and blocks the caller until a key, a break, a deadline or
 * the end. wait() loops: it drains the input with read_input(), tests its reasons to return, lets
 * the screen redraw a blink, then sleeps for as long as timeout_ms() allows. Waking proves nothing
 * by itself, so every wake-up goes through the same tests again.
 */
#include "host/windows/console_keys.h"

#include <algorithm>
#include <system_error>

#include "host/windows/key_record.h"

namespace host::windows {

ConsoleKeys::ConsoleKeys(const shared::SteadyClock& clock, ConsoleScreen& screen,
                         const ConsoleControl& control)
    : clock_(clock), screen_(screen), wake_(control.wake_event()) {
    input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    // Windows heeds the quick-edit bit only together with ENABLE_EXTENDED_FLAGS; the user's own
    // choice of it is carried over.
    if (input_ == INVALID_HANDLE_VALUE || !GetConsoleMode(input_, &former_mode_) ||
        !SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS |
                                    (former_mode_ & ENABLE_QUICK_EDIT_MODE))) {
        // Read before CloseHandle, which may change the last error. The handle is closed here
        // because a constructor that throws gets no destructor call.
        const DWORD error = GetLastError();
        if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
        throw std::system_error(static_cast<int>(error), std::system_category(),
                                "non posso leggere la tastiera");
    }
}

ConsoleKeys::~ConsoleKeys() {
    SetConsoleMode(input_, former_mode_);
    CloseHandle(input_);
}

void ConsoleKeys::wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
                       bool until_key) {
    for (;;) {
        if (keyboard.end_requested()) return;
        if (!read_input(keyboard)) {
            keyboard.request_end();   // the console has gone: end as on closing it
            return;
        }
        // Tested after the read, so a key already queued returns without sleeping. With until_key
        // false, neither a key nor a break cuts the pause short.
        if (until_key && (keyboard.has_key() || keyboard.break_requested())) return;
        if (deadline && clock_.now() >= *deadline) return;
        screen_.blink();
        const HANDLE handles[] = {input_, wake_};
        if (WaitForMultipleObjects(2, handles, FALSE, timeout_ms(deadline)) == WAIT_FAILED) {
            keyboard.request_end();
            return;
        }
    }
}

bool ConsoleKeys::read_input(machine::Keyboard& keyboard) {
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input_, &waiting)) return false;
        // The count is asked first because ReadConsoleInputW blocks on an empty queue. With 100
        // records waiting, one round takes 64 and the next 36.
        if (waiting == 0) return true;
        INPUT_RECORD records[64];
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &read)) return false;
        for (DWORD i = 0; i < read; ++i) {
            if (records[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& record = records[i].Event.KeyEvent;
            if (const std::optional<machine::Key> key = key_of(record))
                for (WORD n = 0; n < std::max<WORD>(record.wRepeatCount, 1); ++n) keyboard.push(*key);
        }
    }
}

DWORD ConsoleKeys::timeout_ms(std::optional<machine::TickUnits> deadline) const {
    // The nearer of the two moments wins: a deadline 500 ms away and a blink 200 ms away give 200.
    // With neither, only a handle ends the sleep.
    DWORD timeout = INFINITE;
    if (deadline) timeout = static_cast<DWORD>(shared::wait_ms_until(clock_.real_time_of(*deadline)));
    if (const auto blink = screen_.next_blink())
        timeout = std::min(timeout, static_cast<DWORD>(shared::wait_ms_until(*blink)));
    return timeout;
}

}   // namespace host::windows
