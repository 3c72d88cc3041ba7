#pragma once
// How the graphics screen is shown: braille patterns in the character cells, or real pixels as
// sixel images or kitty graphics. The environment variable ORVANTO_GRAPHICS (braille, sixel or
// kitty) decides for a terminal whose answers are wrong; otherwise the terminal's answers do, and
// only where the cell size in pixels is known, from the window size (TIOCGWINSZ) or the terminal's
// report. kitty itself (by the name it gives) gets kitty graphics, each frame edits of one image;
// another terminal that answers the kitty query but may not apply such edits (Konsole answers it,
// then shows none of them) gets sixel where it has it, or else each frame as a whole new kitty
// image. A terminal told to show pixels that does not say how large its cells are is taken to have
// the common 8 x 16. xterm and Konsole, by their names, draw sixel bands each in their own way
// (see SixelBands). Pure: the caller reads the environment, the window size and the terminal.

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/shared/cell_size.h"
#include "host/shared/terminal_answers.h"

namespace host::shared {

enum class Graphics : std::uint8_t { Braille, Sixel, Kitty };

// Mode 8452: a sixel image drawn at the cursor leaves the cursor right of it, on the image's last
// text row, instead of below it, so that an image may end on the screen's last row without
// scrolling the screen. `Off`: the terminal knows the mode and it is off (the images set it, then
// reset it); `On`: it is on already; `Unavailable`: the terminal did not say that it knows it.
enum class CursorRight : std::uint8_t { Unavailable, Off, On };

// How a sixel terminal's bands differ from the common drawing, which ends an image at its raster
// and moves the cursor to the row below it.
enum class SixelBands : std::uint8_t {
    Common,
    // xterm, where it knows mode 8452: it leaves the cursor on an image's last row when the mode is
    // off, but scrolls the screen when an image goes on below a band that reached its last row,
    // with the mode on or off. The screen's last row is drawn at the cursor with the mode off,
    // each band of the row its own image.
    LastRowOneByOne,
    // Konsole: it paints an image's last band whole, past the raster's height, and moves the
    // cursor below that band.
    PaintedWhole,
};

struct GraphicsChoice {
    Graphics graphics = Graphics::Braille;
    CellSize cell;                                         // for sixel and kitty
    CursorRight cursor_right = CursorRight::Unavailable;   // for sixel
    SixelBands sixel_bands = SixelBands::Common;           // for sixel
    bool whole_frames = false;   // kitty: each frame a whole new image instead of edits of one
    // kitty forced inside tmux: the commands go through to the terminal outside it (where tmux
    // lets them), instead of being taken for the pane's title.
    bool through_tmux = false;
    constexpr bool operator==(const GraphicsChoice&) const = default;
};

// The window's size in characters and in pixels, as TIOCGWINSZ gives it (pixels 0: not known).
struct WindowSize {
    int columns = 0;
    int rows = 0;
    int width_px = 0;
    int height_px = 0;
};

// The cell size the window size implies, when it gives pixels and they make a usable cell.
std::optional<CellSize> window_cell(const WindowSize& window);

// `override`: the value of ORVANTO_GRAPHICS, nullptr when it is not set; a value other than the
// three names counts as not set. `in_tmux`: TMUX is set.
GraphicsChoice choose_graphics(const char* override, const TerminalAnswers& answers,
                               std::optional<CellSize> from_window, bool in_tmux = false);

// Whether the program runs inside a terminal multiplexer (tmux, screen), from the values of TMUX and
// TERM (nullptr when not set). A multiplexer passes no kitty graphics on, and takes the kitty query's
// string for the pane's title.
bool behind_multiplexer(const char* tmux, const char* term);

// Whether the terminal must be asked at all, and what: nothing when the override settles both the
// protocol and the cell size; the cell size alone when it settles the protocol or when a
// multiplexer stands between; otherwise the questions but the kitty query.
std::string_view graphics_queries(const char* override, std::optional<CellSize> from_window,
                                  bool multiplexer);

// Whether the kitty query follows, once the first questions are answered (`first`): only for a
// terminal of a VT220's class or later, or one that gives its name, which takes an application
// string it does not know for no text; a VT100 or VT102 may show it (rxvt-unicode does; alacritty,
// a VT102 by its answer, does not) and is not asked. Never when the override or a multiplexer
// settled the questions.
bool asks_kitty_query(const char* override, bool multiplexer, const TerminalAnswers& first);

}   // namespace host::shared
