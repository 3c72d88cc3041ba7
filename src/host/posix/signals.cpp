/*
 * Turns signals into global flags and a byte in a pipe, which the program thread picks up through
 * wake_fd, drain_wake and take. The state is global because a handler receives only the signal
 * number, so one Signals object may exist at a time. An end request also shuts down the socket
 * registered by cut_on_end.
 */
#include "host/posix/signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace host::posix {

namespace {

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE};
static_assert(std::size(kHandled) == 8);

int g_wake[2] = {-1, -1};
std::atomic<machine::Keyboard*> g_keyboard{nullptr};
std::atomic<bool> g_break{false};
std::atomic<bool> g_end{false};
std::atomic<bool> g_resized{false};
std::atomic<bool> g_suspend{false};
std::atomic<bool> g_resumed{false};
volatile std::sig_atomic_t g_end_flag = 0;
std::atomic<int> g_cut_fd{-1};
// A handler can interrupt the very thread that holds a lock, so an atomic built on a lock could
// deadlock here.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<machine::Keyboard*>::is_always_lock_free);

void wake() {
    // The handler may run between a failed call and the reading of its errno, which the write must
    // not change.
    const int saved_errno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);   // full pipe: already awake
    errno = saved_errno;
}

void end_flagged() {
    g_end_flag = 1;
    if (const int fd = g_cut_fd.exchange(-1); fd >= 0) shutdown(fd, SHUT_RDWR);
}

void raise_break() {
    if (g_break.exchange(true)) end_flagged();
    if (machine::Keyboard* keyboard = g_keyboard.load()) keyboard->request_break();
}

void raise_end() {
    g_end.store(true);
    end_flagged();
    if (machine::Keyboard* keyboard = g_keyboard.load()) keyboard->request_end();
}

extern "C" void on_signal(int signal_number) {
    switch (signal_number) {
        case SIGINT:
            raise_break();
            break;
        case SIGTERM:
        case SIGHUP:
        case SIGQUIT:
            raise_end();
            break;
        case SIGTSTP:
            g_suspend.store(true);
            break;
        case SIGCONT:
            g_resumed.store(true);
            break;
        case SIGWINCH:
            g_resized.store(true);
            break;
        default:
            return;
    }
    wake();
}

void install(int signal_number, void (*handler)(int), struct sigaction* saved) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(signal_number, &action, saved) != 0)
        throw std::system_error(errno, std::generic_category(), "non posso gestire i segnali");
}

}   // namespace

Signals::Signals() {
    // The pipe comes before the handlers, which write to it. Being non-blocking, it can neither
    // hang a handler when full nor drain_wake when empty.
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "non posso gestire i segnali");
    for (std::size_t i = 0; i < std::size(kHandled); ++i)
        install(kHandled[i], kHandled[i] == SIGPIPE ? SIG_IGN : on_signal, &saved_[i]);
}

Signals::~Signals() {
    // The old handlers return before the pipe closes, so that no signal writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < std::size(kHandled); ++i) sigaction(kHandled[i], &saved_[i], nullptr);
    g_keyboard.store(nullptr);
    close(g_wake[0]);
    close(g_wake[1]);
    g_wake[0] = g_wake[1] = -1;
}

void Signals::route_break_to(machine::Keyboard& keyboard) {
    // The keyboard is stored before the flags are read: a signal in between may make its request
    // twice, but it is not lost.
    g_keyboard.store(&keyboard);
    if (g_break.load()) keyboard.request_break();
    if (g_end.load()) keyboard.request_end();
}

int Signals::wake_fd() const {
    return g_wake[0];
}

void Signals::drain_wake() {
    char drain[64];
    while (read(g_wake[0], drain, sizeof drain) > 0) {
    }
}

Signals::Events Signals::take() {
    Events events;
    // Reading and clearing are one step, so a signal that comes just after is kept for the next
    // call. Several resizes between two calls count as one.
    events.resized = g_resized.exchange(false);
    events.suspend = g_suspend.exchange(false);
    events.resumed = g_resumed.exchange(false);
    return events;
}

int* Signals::end_flag() {
    static_assert(sizeof(std::sig_atomic_t) == sizeof(int));
    return const_cast<int*>(&g_end_flag);
}

void Signals::cut_on_end(int socket_fd) {
    g_cut_fd.store(socket_fd);
    // The socket is stored before the flag is tested, while end_flagged sets the flag before it
    // takes the socket, so a signal landing between these two steps is not missed. The exchange
    // lets only one of them do the shutdown.
    if (socket_fd >= 0 && g_end_flag != 0 && g_cut_fd.exchange(-1) >= 0) shutdown(socket_fd, SHUT_RDWR);
}

void Signals::stop_process() {
    // Our handler only sets a flag, so the default action has to be in place for the signal to
    // stop the process.
    struct sigaction previous {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    raise(SIGTSTP);
    // Continued: Ctrl+Z is ours again.
    sigaction(SIGTSTP, &previous, nullptr);
}

}   // namespace host::posix
