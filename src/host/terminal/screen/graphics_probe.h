#pragma once
// Learns at start what the terminal can show. The questions go out as soon as the terminal is in
// the program's modes; the answers are awaited when the first frame is to be drawn, so the wait
// overlaps the program's start, and it ends as soon as the device attributes come, or after
// kTimeoutMs from the questions, for a terminal that answers nothing. What the terminal sends
// meanwhile that is no answer (keys typed at once) is kept for the key reader, and answers that come
// after the time-out are taken out of its bytes, so that no answer ever reaches the key queue.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/shared/graphics_choice.h"
#include "host/shared/terminal_answers.h"

namespace host::terminal {

// The window's size from TIOCGWINSZ; all zero when it cannot be read.
shared::WindowSize read_window_size();

class GraphicsProbe {
public:
    // Local terminals answer within a millisecond and a terminal across a network within a round
    // trip; 150 ms covers a slow link, is under three clock ticks, and a terminal that answers the
    // device attributes (they all do) ends the wait at once.
    static constexpr int kTimeoutMs = 150;

    // Reads ORVANTO_GRAPHICS and the window size, and asks what they leave open. The terminal must
    // be in the program's modes already (no echo, no line buffering).
    void ask();
    // Waits for the answers, unless done before, and says what the terminal gets.
    shared::GraphicsChoice finish();
    // The keys that came while the answers were awaited; each is handed over once.
    std::string typed_while_asking();
    // `bytes` from the terminal, less any answer that comes after the time-out.
    std::string keys_in(std::string_view bytes);

private:
    const char* override_ = nullptr;
    std::optional<shared::CellSize> window_cell_;
    bool asked_ = false;
    bool finished_ = false;
    std::chrono::steady_clock::time_point deadline_;
    shared::TerminalAnswers answers_;
    std::string read_;    // what the terminal sent while the answers were awaited
    std::string typed_;   // the keys among it
    shared::GraphicsChoice choice_;
};

}   // namespace host::terminal
