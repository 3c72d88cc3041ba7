#pragma once
// Text for the terminal that goes around the screen library: questions and images.

#include <string_view>

namespace host::terminal {

// Writes all of `text` to standard output, unbuffered; a terminal that has gone is left to the key
// reader to notice.
void write_to_terminal(std::string_view text);

}   // namespace host::terminal
