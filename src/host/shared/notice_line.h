#pragma once
// The host's own row: row 25 of the screen, which the program never writes in text mode, tells the
// user at once what the host has seen happen and the program will only act on later: a break that
// ends the program at the end of the pause, a print server that does not answer. A notice shows
// until it is over; the row is then the program's again. A text wider than the row is shown in its
// pieces (split where " - " joins them), one after the other. Over the graphics screen the notice
// covers the picture's last row while it shows. A terminal with no row to spare for it switches
// the line off. Pure: the screen asks for the row's text at the time it draws and draws it over
// the program's frame (draw_notice).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/video_memory.h"

namespace host::shared {

// In the order of precedence: a printer's trouble is shown over a pending break.
enum class Notice : std::uint8_t { PrinterSilent, Break };

inline constexpr std::string_view kBreakNotice =
    "Interruzione: il programma si ferma alla fine della pausa - Ctrl+C di nuovo per uscire subito";
inline constexpr std::string_view kPrinterSilentNotice = "Stampante: il server non risponde...";

class NoticeLine {
public:
    using Time = std::chrono::steady_clock::time_point;
    // How long each piece of a text wider than the row shows.
    static constexpr std::chrono::milliseconds kPieceTime{2500};
    static constexpr int kRow = machine::kRows;
    // Black on light grey: the host's row, not the program's.
    static constexpr std::uint8_t kColor = 0x70;

    // A notice starts (`on`) or is over; false when nothing changed.
    bool set(Notice notice, bool on, Time now);
    // Whether the terminal has the row to spare; without it nothing is shown.
    void set_room(bool room) { room_ = room; }

    // What the row shows at `now`; empty when no notice shows.
    std::string_view text(Time now) const;
    // When text() changes by itself next (the next piece); none when it does not.
    std::optional<Time> next_change(Time now) const;

private:
    std::optional<Notice> shown() const;

    bool active_[2] = {false, false};
    Time since_{};   // when the notice shown began
    bool room_ = true;
};

// Writes `text` over row 25 of `frame`, in the notice's colour; over the graphics screen the rest
// of the row is blanked too.
void draw_notice(machine::VideoMemory& frame, std::string_view text);

}   // namespace host::shared
