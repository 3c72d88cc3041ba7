#pragma once
// The count of a calculation's lines that follow, one per item (loads, load conditions).

#include <string_view>

#include "console/arith.h"
#include "console/echo.h"
#include "console/io.h"

namespace calc {

// Shows the question, then asks one number; below 1 (an empty line reads 0), a notice and the
// question again, until it is at least 1. A fraction is kept as typed.
console::Single ask_count(console::Io& io, const console::Echo& out, std::string_view question);

}   // namespace calc
