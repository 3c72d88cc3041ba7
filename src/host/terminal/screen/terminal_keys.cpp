#include "host/terminal/screen/terminal_keys.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace host::terminal {

TerminalKeys::TerminalKeys(shared::SteadyClock& clock, TerminalScreen& screen, posix::Signals& signals)
    : clock_(clock), screen_(screen), signals_(signals), epoll_fd_(epoll_create1(EPOLL_CLOEXEC)) {
    constexpr const char* kCannotRead = "non posso leggere la tastiera";
    if (epoll_fd_ < 0) throw std::system_error(errno, std::generic_category(), kCannotRead);
    for (const int fd : {STDIN_FILENO, signals_.wake_fd()}) {
        epoll_event watch{EPOLLIN, {.fd = fd}};
        if (epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &watch) != 0) {
            const int error = errno;
            close(epoll_fd_);
            throw std::system_error(error, std::generic_category(), kCannotRead);
        }
    }
}

TerminalKeys::~TerminalKeys() {
    close(epoll_fd_);
}

void TerminalKeys::wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
                        bool until_key) {
    for (;;) {
        handle_signals(keyboard);
        // Once the terminal has gone, the keys read before it are still the program's: the end
        // comes when they have been taken, or at once for a wait that takes none.
        if (input_ended_ && (!keyboard.has_key() || (!until_key && !deadline))) keyboard.request_end();
        if (keyboard.end_requested()) return;
        decode(keyboard, screen_.typed_while_asking());
        if (until_key && (keyboard.has_key() || keyboard.break_requested())) return;
        if (deadline && clock_.now() >= *deadline) return;

        // Everything the terminal has sent goes to the keyboard first; only a program that then
        // has to wait gets its screen drawn. A terminal that has just been silent for a whole wait
        // is not asked again: what it sends meanwhile ends the next wait at once.
        if (silent_ || !drain_terminal(keyboard)) {
            screen_.draw_presented();
            if (!wait_for_terminal(timeout_ms(deadline)))
                keyboard.request_end();
            else if (terminal_ready_)
                drain_terminal(keyboard);
        }
        settle_escape(keyboard);
    }
}

bool TerminalKeys::wait_for_terminal(int timeout) {
    epoll_event events[2];
    const int ready = epoll_wait(epoll_fd_, events, 2, timeout);
    if (ready < 0 && errno != EINTR) return false;
    terminal_ready_ = false;
    for (int i = 0; i < ready; ++i) {
        // Left in the pipe until the next round takes the signals, the byte keeps a wait from
        // sleeping.
        if (events[i].data.fd == STDIN_FILENO)
            terminal_ready_ = true;   // bytes, a hang-up or an error: the read tells which
        else
            woken_ = true;
    }
    silent_ = ready == 0 && timeout != 0;
    return true;
}

bool TerminalKeys::drain_terminal(machine::Keyboard& keyboard) {
    bool read_any = false;
    while (!keyboard.end_requested() && !input_ended_ && wait_for_terminal(0) && terminal_ready_) {
        read_terminal(keyboard);
        read_any = true;
    }
    return read_any;
}

void TerminalKeys::handle_signals(const machine::Keyboard& keyboard) {
    // A break is honoured at the end of the pause, which may be long: the user is told at once.
    if (keyboard.break_requested() && !keyboard.end_requested())
        screen_.show_notice(shared::Notice::Break, true);
    screen_.notice_tick();
    if (woken_) {
        woken_ = false;
        signals_.drain_wake();
    }
    const posix::Signals::Events events = signals_.take();
    if (events.suspend) {
        screen_.suspend();
        signals_.stop_process();
        screen_.resumed();
    } else if (events.resumed) {
        screen_.resumed();
    }
    if (events.resized) screen_.resized();
}

int TerminalKeys::timeout_ms(std::optional<machine::TickUnits> deadline) const {
    int timeout = -1;
    if (deadline) timeout = shared::wait_ms_until(clock_.real_time_of(*deadline));
    const auto sooner = [&timeout](int ms) { timeout = timeout < 0 ? ms : std::min(timeout, ms); };
    if (const auto escape = decoder_.deadline()) sooner(shared::wait_ms_until(*escape));
    if (const auto change = screen_.notice_change()) sooner(shared::wait_ms_until(*change));
    return timeout;
}

void TerminalKeys::read_terminal(machine::Keyboard& keyboard) {
    unsigned char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        end_input(keyboard);
        return;
    }
    decode(keyboard,
           screen_.keys_in({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)}));
}

void TerminalKeys::end_input(machine::Keyboard& keyboard) {
    input_ended_ = true;
    // Nothing more will come: an escape still open is the Escape key, and the terminal is no
    // longer watched, so that the waits left sleep on the clock alone.
    decoder_.end(decoded_);
    push_decoded(keyboard);
    if (epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, STDIN_FILENO, nullptr) != 0) keyboard.request_end();
}

void TerminalKeys::decode(machine::Keyboard& keyboard, std::string_view bytes) {
    decoder_.feed(bytes, decoded_);
    push_decoded(keyboard);
}

void TerminalKeys::push_decoded(machine::Keyboard& keyboard) {
    // Keys typed while the screen cannot be seen were typed blind: they are not the program's.
    if (!screen_.too_small())
        for (const machine::Key& key : decoded_) keyboard.push(key);
    decoded_.clear();
}

void TerminalKeys::settle_escape(machine::Keyboard& keyboard) {
    decoder_.settle(decoded_);
    push_decoded(keyboard);
}

}   // namespace host::terminal
