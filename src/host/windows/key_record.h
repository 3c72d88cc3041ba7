#pragma once
// A key press of the Windows console (a key record of ReadConsoleInputW) as the PC keyboard's key:
// by its character where it has one (Enter, Backspace, Escape and the printable ASCII characters),
// by its PC scan code where not (Escape, the Left arrow; the keypad's 4 without Num Lock is that
// arrow on the PC too). A modified Left arrow and every other key are "any other key"; a
// modifier alone, and a key's release, are no key. Pure.

#include <windows.h>

#include <optional>

#include "machine/keyboard.h"

namespace host::windows {

std::optional<machine::Key> key_of(const KEY_EVENT_RECORD& record);

}   // namespace host::windows
