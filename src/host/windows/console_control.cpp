#include "host/windows/console_control.h"

#include <atomic>
#include <system_error>

namespace host::windows {

namespace {

// Less than the five seconds after which Windows ends a process that is closing.
constexpr DWORD kCloseWaitMs = 4500;

HANDLE g_wake = nullptr;
HANDLE g_finished = nullptr;
std::atomic<machine::Keyboard*> g_keyboard{nullptr};
std::atomic<bool> g_break{false};
std::atomic<bool> g_second_break{false};
std::atomic<bool> g_end{false};

BOOL WINAPI on_control(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            if (g_break.exchange(true)) g_second_break.store(true);
            if (machine::Keyboard* keyboard = g_keyboard.load()) keyboard->request_break();
            SetEvent(g_wake);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            g_end.store(true);
            if (machine::Keyboard* keyboard = g_keyboard.load()) keyboard->request_end();
            SetEvent(g_wake);
            WaitForSingleObject(g_finished, kCloseWaitMs);
            return TRUE;
        default:
            return FALSE;
    }
}

}   // namespace

ConsoleControl::ConsoleControl() {
    g_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_wake == nullptr || g_finished == nullptr || !SetConsoleCtrlHandler(on_control, TRUE)) {
        const DWORD error = GetLastError();
        if (g_wake != nullptr) CloseHandle(g_wake);
        if (g_finished != nullptr) CloseHandle(g_finished);
        throw std::system_error(static_cast<int>(error), std::system_category(), "non posso gestire Ctrl+C");
    }
}

ConsoleControl::~ConsoleControl() {
    finished();
    SetConsoleCtrlHandler(on_control, FALSE);
    g_keyboard.store(nullptr);
    // The handles stay: a handler still running on its own thread may use them until the process ends.
}

void ConsoleControl::route_break_to(machine::Keyboard& keyboard) {
    g_keyboard.store(&keyboard);
    if (g_break.load()) keyboard.request_break();
    if (g_second_break.load()) keyboard.request_break();
    if (g_end.load()) keyboard.request_end();
}

HANDLE ConsoleControl::wake_event() const {
    return g_wake;
}

void ConsoleControl::finished() {
    SetEvent(g_finished);
}

}   // namespace host::windows
