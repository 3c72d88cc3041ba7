#pragma once
// The keyboard buffer: key events in the order typed, and the break request (Ctrl+Break on the
// original), which a host may raise at any time, from a signal handler too. The program honours a
// break at its next print or input; a second break while the first is still pending, or the host's
// own request (the process is told to terminate, the terminal has gone), asks for the end at once,
// and the program's waits stop waiting.

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>

namespace machine {

enum class KeyCode : std::uint8_t { Printable, Enter, Backspace, Escape, Left, Other };

struct Key {
    KeyCode code = KeyCode::Other;
    std::uint8_t ch = 0;   // the character, for Printable keys (32 to 126)
    constexpr bool operator==(const Key&) const = default;
};

class Keyboard {
public:
    void push(Key key) { keys_.push_back(key); }
    std::optional<Key> pop();
    bool has_key() const { return !keys_.empty(); }
    void discard() { keys_.clear(); }

    // Async-signal-safe, both.
    void request_break() {
        if (break_requested_.exchange(true, std::memory_order_relaxed))
            end_requested_.store(true, std::memory_order_relaxed);
    }
    void request_end() {
        break_requested_.store(true, std::memory_order_relaxed);
        end_requested_.store(true, std::memory_order_relaxed);
    }
    bool break_requested() const { return break_requested_.load(std::memory_order_relaxed); }
    bool end_requested() const { return end_requested_.load(std::memory_order_relaxed); }

    // Whether a typed key ends a fixed pause: the user's choice, which a host may change at any
    // time (the page's "Salta le pause" switch).
    void set_keys_end_pauses(bool on) { keys_end_pauses_.store(on, std::memory_order_relaxed); }
    bool keys_end_pauses() const { return keys_end_pauses_.load(std::memory_order_relaxed); }

private:
    std::deque<Key> keys_;
    std::atomic<bool> break_requested_{false};
    std::atomic<bool> end_requested_{false};
    std::atomic<bool> keys_end_pauses_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

}   // namespace machine
