#pragma once
// The printer's bytes as today's printers and files take them: UTF-8 text with the same look-alikes
// as the screen, while line ends and the other control bytes drive the printer as they are. Shared
// by the spooler's job and the --print-to file, so that both receive the same text.

#include <cstdint>
#include <string>

namespace host::terminal {

void append_printed(std::string& text, std::uint8_t byte);

}   // namespace host::terminal
