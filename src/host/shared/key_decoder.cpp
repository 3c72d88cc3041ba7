#include "host/shared/key_decoder.h"

namespace host::shared {

namespace {

using machine::Key;
using machine::KeyCode;

constexpr std::uint8_t kEsc = 0x1B;
constexpr Key kOther{KeyCode::Other, 0};
// Terminals send the arrow keys as ESC [ D or, in keypad mode, ESC O D; longer sequences
// (modifiers, function keys, Home, Delete) are other keys. A sequence this long is no key at all.
constexpr int kMaxSequence = 16;

}   // namespace

void KeyDecoder::feed(std::uint8_t byte, std::vector<Key>& keys) {
    switch (state_) {
        case State::Ground:
            ground(byte, keys);
            return;
        case State::Escape:
            if (byte == '[') {
                state_ = State::Csi;
                csi_plain_ = true;
                csi_length_ = 0;
            } else if (byte == 'O') {
                state_ = State::Ss3;
            } else {
                // The program has no Alt keys: Escape followed at once by a key (a fast typist, a
                // paste) is Escape, then that key.
                keys.push_back({KeyCode::Escape, 0});
                state_ = State::Ground;
                ground(byte, keys);
            }
            return;
        case State::Csi:
            control_sequence(byte, keys);
            return;
        case State::Ss3:
            state_ = State::Ground;
            if (byte == 'D')
                keys.push_back({KeyCode::Left, 0});
            else if (byte == 'M')
                keys.push_back({KeyCode::Enter, 0});   // the keypad's Enter in keypad mode
            else
                keys.push_back(kOther);
            return;
        case State::ConsoleFunction:
            state_ = State::Ground;
            keys.push_back(kOther);
            if (byte < 0x40 || byte > 0x7E) ground(byte, keys);
            return;
        case State::Utf8:
            if ((byte & 0xC0) == 0x80) {
                if (--utf8_left_ == 0) {
                    keys.push_back(kOther);   // a character beyond ASCII, such as an accented letter
                    state_ = State::Ground;
                }
                return;
            }
            keys.push_back(kOther);
            state_ = State::Ground;
            ground(byte, keys);
            return;
    }
}

void KeyDecoder::ground(std::uint8_t byte, std::vector<Key>& keys) {
    if (byte == kEsc) {
        state_ = State::Escape;
    } else if (byte == '\r' || byte == '\n') {
        keys.push_back({KeyCode::Enter, 0});
    } else if (byte == 0x08 || byte == 0x7F) {
        keys.push_back({KeyCode::Backspace, 0});
    } else if (byte >= 0x20 && byte < 0x7F) {
        keys.push_back({KeyCode::Printable, byte});
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        state_ = State::Utf8;
        utf8_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    } else if (byte < 0x20) {
        keys.push_back(kOther);   // Tab and the other control keys
    }
    // A stray continuation byte or an invalid lead byte is no key.
}

void KeyDecoder::control_sequence(std::uint8_t byte, std::vector<Key>& keys) {
    if (byte == '[' && csi_length_ == 0) {
        // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
        state_ = State::ConsoleFunction;
        return;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        keys.push_back(byte == 'D' && csi_plain_ ? Key{KeyCode::Left, 0} : kOther);
        state_ = State::Ground;
        return;
    }
    if (byte < 0x20 || byte > 0x3F || ++csi_length_ > kMaxSequence) {
        // Not a sequence after all: drop what was held and read the byte afresh.
        keys.push_back(kOther);
        state_ = State::Ground;
        ground(byte, keys);
        return;
    }
    if (!(csi_length_ == 1 && byte == '1')) csi_plain_ = false;
}

void KeyDecoder::time_out(std::vector<Key>& keys) {
    if (state_ == State::Ground) return;
    keys.push_back(state_ == State::Escape ? Key{KeyCode::Escape, 0} : kOther);
    state_ = State::Ground;
}

}   // namespace host::shared
