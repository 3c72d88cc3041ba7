/*
 * Hands out keys in typing order, nullopt when none waits.
 */
#include "machine/keyboard.h"

namespace machine {

std::optional<Key> Keyboard::pop() {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

}   // namespace machine
