/*
 * Repeats write(2) on what is left of the text, as one call may take only part.
 */
#include "host/terminal/screen/terminal_write.h"

#include <unistd.h>

#include <cerrno>

namespace host::terminal {

void write_to_terminal(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        // A signal came before any byte was written: the same text is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}   // namespace host::terminal
