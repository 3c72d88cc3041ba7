#pragma once
// What an error row means, in words for the user: the line that each edition shows after the
// report row (the terminal on stderr, the page below its screen).

#include <string>

namespace console {

// "Error N = ..." for the report row's error number `code`.
std::string error_meaning(int code);

}   // namespace console
