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
DWORD g_session_thread = 0;   // set before the constructor goes on

// Asks for the end at once and holds the caller (the system's thread that tells the process it must
// end) until the program has ended its run and restored the console.
void end_and_wait() {
    g_end.store(true);
    if (machine::Keyboard* keyboard = g_keyboard.load()) keyboard->request_end();
    SetEvent(g_wake);
    WaitForSingleObject(g_finished, kCloseWaitMs);
}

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
            end_and_wait();
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT CALLBACK on_session_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wparam) end_and_wait();
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The session's thread: a hidden window of its own, which the system tells of the end of the
// session, and its messages until the quit message.
void watch_session(HANDLE ready) {
    WNDCLASSW session{};
    session.lpfnWndProc = on_session_message;
    session.hInstance = GetModuleHandleW(nullptr);
    session.lpszClassName = L"orvanto-session";
    const bool made = RegisterClassW(&session) != 0 &&
                      CreateWindowExW(0, session.lpszClassName, L"orvanto", 0, 0, 0, 0, 0, nullptr, nullptr,
                                      session.hInstance, nullptr) != nullptr;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);   // the thread's queue, for the quit message
    g_session_thread = GetCurrentThreadId();
    SetEvent(ready);
    if (!made) return;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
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
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    session_ = std::thread(watch_session, ready);
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
}

ConsoleControl::~ConsoleControl() {
    finished();
    PostThreadMessageW(g_session_thread, WM_QUIT, 0, 0);
    session_.join();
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
