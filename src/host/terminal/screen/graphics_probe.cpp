/*
 * Asks the terminal about its graphics and settles the choice in two steps. ask() sends the
 * queries and starts the clock; finish() reads until the device attributes or the deadline, then
 * splits what came into answers and typed keys. Later input goes through keys_in(), which takes
 * out late answers without changing the choice already made.
 */
#include "host/terminal/screen/graphics_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "host/terminal/screen/terminal_write.h"

namespace host::terminal {

namespace {

using std::chrono::steady_clock;

}   // namespace

shared::WindowSize read_window_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

void GraphicsProbe::ask() {
    override_ = std::getenv("ORVANTO_GRAPHICS");
    window_cell_ = shared::window_cell(read_window_size());
    const std::string_view queries = shared::graphics_queries(
        override_, window_cell_, shared::behind_multiplexer(std::getenv("TMUX"), std::getenv("TERM")));
    if (queries.empty()) return;
    write_to_terminal(queries);
    asked_ = true;
    deadline_ = steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
}

shared::GraphicsChoice GraphicsProbe::finish() {
    if (finished_) return choice_;
    finished_ = true;
    while (asked_) {
        // Everything read so far is parsed afresh each round, so an answer split between two reads
        // is still recognised; answers_ is filled only once, after the loop.
        shared::TerminalAnswers so_far;
        shared::take_answers(read_, so_far);
        if (so_far.device_attributes) break;
        // Rounded up, so that poll() is not given 0 while a fraction of a millisecond remains.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline_ - steady_clock::now()).count();
        if (left <= 0) break;
        pollfd terminal{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&terminal, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (terminal.revents & POLLIN) == 0) break;
        char bytes[256];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) break;
        read_.append(bytes, static_cast<std::size_t>(count));
    }
    typed_ = shared::take_answers(read_, answers_);
    read_.clear();
    choice_ = shared::choose_graphics(override_, answers_, window_cell_);
    return choice_;
}

std::string GraphicsProbe::typed_while_asking() {
    return std::exchange(typed_, {});
}

std::string GraphicsProbe::keys_in(std::string_view bytes) {
    // With nothing asked, or the device attributes already in, no answer is awaited and the bytes
    // pass unchanged.
    if (!asked_ || answers_.device_attributes) return std::string(bytes);
    return shared::take_answers(bytes, answers_);
}

}   // namespace host::terminal
