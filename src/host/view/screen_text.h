#pragma once
// The screen's text, as the page's text mirror (which screen readers read) and the tests show it:
// each row as the UTF-8 look-alikes of its characters, trailing blanks removed. In graphics mode a
// cell of pixels only is a blank.

#include <string>

#include "machine/video_memory.h"

namespace host::view {

// Row `row`, counting from 1.
std::string row_text(const machine::VideoMemory& video, int row);

// The 25 rows, each ended by "\n".
std::string screen_text(const machine::VideoMemory& video);

}   // namespace host::view
