#pragma once
// How every calculation opens: its entry tone (1000 Hz times the menu option, half a tick), its
// description screen for a fixed pause, and the printing question, where only "s" turns printing on.

#include <span>
#include <string_view>

#include "console/io.h"

namespace calc {

// Returns whether the results also go to the printer for this run.
bool open_calculation(console::Io& io, int option, std::span<const std::string_view> description,
                      int description_s);

}   // namespace calc
