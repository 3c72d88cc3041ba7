/*
 * Turns one console key record into at most one key of the emulated keyboard. The tests run in
 * order, character first, so the first match decides.
 */
#include "host/windows/key_record.h"

namespace host::windows {

namespace {

using machine::Key;
using machine::KeyCode;

constexpr WORD kEscapeScan = 0x01;
constexpr WORD kLeftScan = 0x4B;
// The lock keys' states are left out, so Caps Lock or Num Lock does not turn Left into another
// key.
constexpr DWORD kModifiers =
    SHIFT_PRESSED | LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED | LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;

bool modifier_alone(WORD virtual_key) {
    switch (virtual_key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
        case VK_LWIN:
        case VK_RWIN:
            return true;
        default:
            return false;
    }
}

}   // namespace

std::optional<Key> key_of(const KEY_EVENT_RECORD& record) {
    if (!record.bKeyDown || modifier_alone(record.wVirtualKeyCode)) return std::nullopt;
    const wchar_t ch = record.uChar.UnicodeChar;
    if (ch == L'\r' || ch == L'\n') return Key{KeyCode::Enter, 0};
    if (ch == L'\b' || ch == 0x7F) return Key{KeyCode::Backspace, 0};
    if (ch == 0x1B || record.wVirtualScanCode == kEscapeScan) return Key{KeyCode::Escape, 0};
    // Modifiers are not looked at here: a character typed with AltGr counts as printable. One
    // beyond ASCII falls through to Other.
    if (ch >= 0x20 && ch < 0x7F) return Key{KeyCode::Printable, static_cast<std::uint8_t>(ch)};
    // The keypad's 4 with Num Lock on carries the character '4' and has already returned as
    // printable.
    if (ch == 0 && record.wVirtualScanCode == kLeftScan && (record.dwControlKeyState & kModifiers) == 0)
        return Key{KeyCode::Left, 0};
    return Key{KeyCode::Other, 0};
}

}   // namespace host::windows
