#pragma once
// The screen's text for the page's text mirror, which screen readers read and tests compare: each
// of the 25 rows as the UTF-8 look-alikes of its characters, trailing blanks removed. In graphics
// mode a cell of pixels only is a blank.

#include <array>
#include <string>

#include "machine/video_memory.h"

namespace host::view {

std::array<std::string, machine::kRows> screen_rows(const machine::VideoMemory& video);

}   // namespace host::view
