#pragma once
// A word for the shell scripts the end-to-end helpers write: quoted so that the shell passes it on
// unchanged, whatever it holds.

#include <string>
#include <string_view>

namespace e2e {

std::string shell_quoted(std::string_view text);

}   // namespace e2e
