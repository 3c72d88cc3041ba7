#pragma once
// The emulated 80 x 25 screen in the real terminal, through ncursesw: drawn at the top left, or
// centred in a larger terminal; a short notice instead while the terminal is smaller. The program
// presents its screen when it blocks; ncurses then sends only the cells that changed. The screen
// owns the terminal's modes: it sets them at construction and hands the terminal back as it found
// it (modes, cursor, colours, the normal screen) on restore() and at destruction.

#include <cstdint>
#include <map>

#include "machine/host.h"

namespace host::terminal {

class TerminalScreen final : public machine::Display {
public:
    // Throws std::runtime_error when the terminal cannot be used (an unknown terminal type).
    TerminalScreen();
    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void present(const machine::VideoMemory& video) override;

    // The terminal changed its size: lay the screen out again.
    void resized();
    // Before the process stops (Ctrl+Z): the terminal goes back to the shell.
    void suspend();
    // After the process was continued: take the terminal again and repaint all of it.
    void resumed();
    // Hands the terminal back. Idempotent; nothing is drawn afterwards.
    void restore();

private:
    void draw();
    void draw_cell(int row, int column, int top, int left);
    void hide_cursor();
    short pair_for(short foreground, short background);

    machine::VideoMemory shown_;
    bool active_ = false;
    bool utf8_ = false;
    bool cursor_hides_ = false;   // the terminal can make its cursor invisible
    int colors_ = 0;
    std::map<int, short> pairs_;   // the colour pair of each foreground and background
    short next_pair_ = 1;
    std::uint64_t drawn_version_ = ~std::uint64_t{0};
};

}   // namespace host::terminal
