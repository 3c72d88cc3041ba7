#pragma once
// The terminal's description as the screen library read it at start.

namespace host::terminal {

// The string capability `name` ("cup", "civis"...), or nullptr where the terminal has none.
const char* capability(const char* name);

}   // namespace host::terminal
