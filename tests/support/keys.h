#pragma once
// The keys a test puts in the keyboard buffer, or expects a terminal's bytes to become: the line
// editor's editing keys, any other key, and a printable character.

#include <cstdint>

#include "machine/keyboard.h"

namespace testing_support {

inline constexpr machine::Key kEnter{machine::KeyCode::Enter, 0};
inline constexpr machine::Key kBackspace{machine::KeyCode::Backspace, 0};
inline constexpr machine::Key kEscape{machine::KeyCode::Escape, 0};
inline constexpr machine::Key kLeft{machine::KeyCode::Left, 0};
inline constexpr machine::Key kOther{machine::KeyCode::Other, 0};

constexpr machine::Key printable(char ch) {
    return {machine::KeyCode::Printable, static_cast<std::uint8_t>(ch)};
}

}   // namespace testing_support
