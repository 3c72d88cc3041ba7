#pragma once
// The emulated 80 x 25 screen in the Windows console: a screen buffer of its own, made active at
// construction, and the console's former buffer made active again on restore() and at destruction,
// so that every way out hands back the console as it was. Each frame writes only the cells whose
// console character or attribute changed (WriteConsoleOutputW), centred when the console window is
// larger. Text mode shows the console's own cursor; the graphics screen shows the intro's pixels as
// braille cells and the line editor's cursor as an inverted cell. Blinking characters alternate
// their phases while the screen shows them; the key source's waits wake for that (blink()).

#include <windows.h>

#include <chrono>
#include <optional>
#include <vector>

#include "machine/host.h"

namespace host::windows {

class ConsoleScreen final : public machine::Display {
public:
    // Throws std::system_error when there is no console to draw in.
    ConsoleScreen();
    ~ConsoleScreen() override;
    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;

    void present(const machine::VideoMemory& video) override;

    // When the blink phase next changes while the screen shows blinking characters.
    std::optional<std::chrono::steady_clock::time_point> next_blink() const;
    // Draws the blinking characters in the phase of now.
    void blink();

    // Hands the console its former screen buffer back. Idempotent; nothing is drawn afterwards.
    void restore();

private:
    bool blink_on(std::chrono::steady_clock::time_point when) const;
    void draw();

    HANDLE former_ = INVALID_HANDLE_VALUE;
    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    bool active_ = false;
    SHORT top_ = 0;
    SHORT left_ = 0;
    machine::VideoMemory shown_;
    std::vector<CHAR_INFO> drawn_;   // what the console shows; empty when it shows nothing of ours
    bool blinks_ = false;            // the shown screen has blinking characters
    bool drawn_blink_on_ = true;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}   // namespace host::windows
