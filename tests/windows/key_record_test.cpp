// The console's key records as the PC's keys: by character, by scan code where there is none, and
// nothing for a release or a modifier alone.

#include "host/windows/key_record.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using machine::Key;
using machine::KeyCode;

// One console record and the key it must become. An expected nullopt means that the record gives
// no key at all, while KeyCode::Other is a key press that is still reported.
struct Case {
    const char* what;
    WORD virtual_key;
    WORD scan;
    wchar_t ch;
    DWORD modifiers;
    std::optional<Key> expected;
};

// Fills the record from the case's input fields alone; what and expected are not read, so a caller
// may pass any value there. The character goes into the wide member of the uChar union.
KEY_EVENT_RECORD pressed(const Case& c) {
    KEY_EVENT_RECORD record{};
    record.bKeyDown = TRUE;
    record.wRepeatCount = 1;
    record.wVirtualKeyCode = c.virtual_key;
    record.wVirtualScanCode = c.scan;
    record.uChar.UnicodeChar = c.ch;
    record.dwControlKeyState = c.modifiers;
    return record;
}

TEST(KeyRecord, KeysByCharacterAndScanCode) {
    // ENHANCED_KEY makes no difference to Left, but Shift turns it into Other. A missing character
    // does not by itself mean a modifier: the record of zeros is still a key, and Escape is known
    // without its character. A character alone is not enough either, since Tab and e grave carry
    // one and give Other.
    const Case cases[] = {
        {"a", 'A', 0x1E, L'a', 0, Key{KeyCode::Printable, 'a'}},
        {"shifted A", 'A', 0x1E, L'A', SHIFT_PRESSED, Key{KeyCode::Printable, 'A'}},
        {"comma", VK_OEM_COMMA, 0x33, L',', 0, Key{KeyCode::Printable, ','}},
        {"Enter", VK_RETURN, 0x1C, L'\r', 0, Key{KeyCode::Enter, 0}},
        {"Backspace", VK_BACK, 0x0E, L'\b', 0, Key{KeyCode::Backspace, 0}},
        {"Escape", VK_ESCAPE, 0x01, 0x1B, 0, Key{KeyCode::Escape, 0}},
        {"Escape without its character", VK_ESCAPE, 0x01, 0, 0, Key{KeyCode::Escape, 0}},
        {"Left arrow", VK_LEFT, 0x4B, 0, ENHANCED_KEY, Key{KeyCode::Left, 0}},
        {"keypad 4 without Num Lock", VK_LEFT, 0x4B, 0, 0, Key{KeyCode::Left, 0}},
        {"Shift+Left", VK_LEFT, 0x4B, 0, SHIFT_PRESSED | ENHANCED_KEY, Key{KeyCode::Other, 0}},
        {"F1", VK_F1, 0x3B, 0, 0, Key{KeyCode::Other, 0}},
        {"Up arrow", VK_UP, 0x48, 0, ENHANCED_KEY, Key{KeyCode::Other, 0}},
        {"Home as a terminal sends it", 0, 0, 0, 0, Key{KeyCode::Other, 0}},
        {"Tab", VK_TAB, 0x0F, L'\t', 0, Key{KeyCode::Other, 0}},
        {"e grave", 0xDE, 0x28, L'\u00e8', 0, Key{KeyCode::Other, 0}},
        {"Shift alone", VK_SHIFT, 0x2A, 0, SHIFT_PRESSED, std::nullopt},
        {"Ctrl alone", VK_CONTROL, 0x1D, 0, LEFT_CTRL_PRESSED, std::nullopt},
        {"Caps Lock", VK_CAPITAL, 0x3A, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(host::windows::key_of(pressed(c)), c.expected) << c.what;
}

TEST(KeyRecord, AReleaseIsNoKey) {
    KEY_EVENT_RECORD record = pressed({"a", 'A', 0x1E, L'a', 0, std::nullopt});
    // Only this field differs from the table's first case, so the missing key can come from
    // nothing else.
    record.bKeyDown = FALSE;
    EXPECT_EQ(host::windows::key_of(record), std::nullopt);
}

}   // namespace
