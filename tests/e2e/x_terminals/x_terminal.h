#pragma once
// The built program in a real terminal on a virtual X server, white on black, sped up by
// libfaketime: xterm as a VT340 (the bitmap font 8x16, no border or scroll bar; exactly 80 x 25,
// where the picture's last row goes down to the window's bottom pixel row: xterm scrolls for an
// image that goes on below a band reaching that row, so the row is drawn band by band), kitty
// (software OpenGL), mlterm, and foot in weston (a
// Wayland compositor drawing into an X window). After the program has ended, the screen is cleared
// in whatever colours it left set, so a test can see that it left none. The test looks at the
// screen as pixels and types at the keyboard.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/terminal_under_test.h"
#include "host/terminal/pixels/terminal_pixels.h"

namespace e2e {

// A screenshot of the X screen: each pixel's brightest colour component.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> level;
    // Whether the pixel is bright (white, as the terminal shows lit pixels and text).
    bool at(int x, int y) const { return level[static_cast<std::size_t>(y * width + x)] > 128; }
    // Whether it shows anything but black: a dim colour too.
    bool not_black(int x, int y) const { return level[static_cast<std::size_t>(y * width + x)] > 24; }
};

// Xterm is the VT340 above; the others are each terminal with its own defaults but for the colours,
// the size (80 x 26) and no border: xterm as Debian starts it (TERM=xterm, 8 colours; its Unicode
// bitmap font, which has the menu's box lines and braille), rxvt-unicode,
// st; GNOME Terminal (in a D-Bus session of its own, with no menu bar or scroll bar), alacritty
// (software OpenGL); and Konsole (80 x 25, its scroll bar hidden), with its menu bar and tool bar
// over the cells.
enum class XTerminalKind {
    Xterm,
    Kitty,
    Mlterm,
    Foot,
    PlainXterm,
    Urxvt,
    St,
    GnomeTerminal,
    Alacritty,
    Konsole
};

// How the program runs in the terminal: directly; with what it writes recorded (by script(1), a
// pseudo-terminal between it and the terminal that passes everything through); or recorded inside
// tmux or GNU screen (each with its defaults), which stay after the program has ended.
enum class XRun { Directly, Recorded, InTmux, InScreen };

// The real terminals run one at a time, across test processes: each test looks for the intro's final
// frame in a window of about a second and a half, which another terminal starting beside it (an X
// server, a compositor, software OpenGL) could make it miss on a machine of two cores.
class OneTerminalAtATime {
public:
    OneTerminalAtATime();
    ~OneTerminalAtATime();
    OneTerminalAtATime(const OneTerminalAtATime&) = delete;
    OneTerminalAtATime& operator=(const OneTerminalAtATime&) = delete;

private:
    int fd_ = -1;
};

class XTerminal {
public:
    // `speed`: times real time; `environment`: more of the program's, as NAME=value; `rows`: the
    // window's height in characters instead of the kind's own (not for foot, which weston sizes).
    explicit XTerminal(XTerminalKind kind, int speed, const std::vector<std::string>& environment = {},
                       XRun run = XRun::Directly, std::optional<int> rows = std::nullopt);
    ~XTerminal();
    XTerminal(const XTerminal&) = delete;
    XTerminal& operator=(const XTerminal&) = delete;

    Screenshot screenshot();
    // How far down the X screen the terminal's cells begin in `shot`, below the bars that Konsole
    // draws over them (its cells black and its bars not); 0 for the others, whose cells begin at
    // the top.
    int bars_height(const Screenshot& shot) const;
    // The terminal's cell, once the program has started: its window size in pixels over its size in
    // characters, as the program sees it; where the window size gives no pixels (GNOME Terminal),
    // the size of its text area in pixels as the terminal reports it. And its size in characters.
    std::optional<host::shared::CellSize> cell();
    int rows();
    int columns();
    // Types `keys` (xdotool key names) into the terminal.
    void type(const std::vector<std::string>& keys);
    // Types the characters of `text`, then Enter.
    void type_line(const std::string& text);
    // Whether the program has ended (and the screen was cleared after it).
    bool program_ended();
    // Types the menu's last choice and "n" to its question, ahead, and waits for the program to end;
    // whether it did.
    bool end_at_the_menu();
    // What the program has written so far, when it is recorded.
    std::string output();

private:
    void read_window_size();

    OneTerminalAtATime turn_;
    XTerminalKind kind_;
    TempDir dir_;
    int xvfb_pid_ = 0;
    int compositor_pid_ = 0;
    int bus_pid_ = 0;
    int terminal_pid_ = 0;
    std::string display_;
    std::string wayland_socket_;
    std::vector<int> window_size_;   // columns, rows, width and height in pixels
};

}   // namespace e2e
