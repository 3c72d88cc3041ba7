#pragma once
// The program's texts are written in the source as UTF-8 (▒ ▓ ░ ═ and the superscript two among
// them) and become the code page 437 byte strings that the screen and the printer receive.

#include <string>
#include <string_view>

namespace console {

// Every character must have a code page 437 byte.
std::string cp437(std::string_view utf8);

}   // namespace console
