#pragma once
// The emulated 80 x 25 screen in the real terminal, through ncursesw: drawn at the top left, or
// centred in a larger terminal; a short notice instead while the terminal is smaller. The program
// presents its screen when it blocks, and the screen is drawn when the program really has to wait
// (no typed key at hand): the screen hands ncurses only the cells whose look changed since the frame
// it drew before (all of them after a resize, a mode change or an image), and ncurses sends only what
// differs from the terminal. The screen
// owns the terminal's modes: it sets them at construction and hands the terminal back as it found
// it (modes, cursor, colours, the normal screen) on restore() and at destruction.
//
// Where the terminal can show pixels (sixel or kitty graphics), a graphics screen with lit pixels is
// drawn as an image, the characters drawn into it in the 8 x 8 font; a graphics screen of
// characters alone (the menu and the calculations, which the program shows in graphics mode) stays
// text, and so does text mode. The cells under an image are blank for ncurses, so it sends nothing
// there while the image changes; the image is taken off the screen when text is shown again, on a
// resize, before the process stops and when the terminal is handed back.
//
// Where it cannot, a graphics screen with lit pixels in a UTF-8 terminal is a braille layer written
// by the screen itself, the cells reached by the terminal's shortest moves, one write a frame; for
// ncurses those cells are blank too, and it repaints them when the layer is dropped, as for images.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/shared/notice_line.h"
#include "host/terminal/cells/drawn_screen.h"
#include "host/terminal/screen/braille_layer.h"
#include "host/terminal/screen/graphics_probe.h"
#include "host/terminal/screen/image_layer.h"
#include "machine/host.h"

namespace host::terminal {

class TerminalScreen final : public machine::Display {
public:
    // Throws std::runtime_error when the terminal cannot be used (an unknown terminal type, named
    // with the way out). Asks the terminal what it can show; the first frame waits for the answer.
    TerminalScreen();
    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Takes the program's screen; it is drawn by draw_presented(), once the program is found to
    // wait with no key at hand: a screen that typed-ahead keys replace at once is never drawn.
    void present(const machine::VideoMemory& video) override;
    void draw_presented();

    // The terminal changed its size: lay the screen out again.
    void resized();
    // Before the process stops (Ctrl+Z): the terminal goes back to the shell.
    void suspend();
    // After the process was continued: take the terminal again and repaint all of it.
    void resumed();
    // Hands the terminal back. Idempotent; nothing is drawn afterwards.
    void restore();

    // A notice of the host starts or is over (notice_line.h); it is drawn at once.
    void show_notice(shared::Notice notice, bool on);
    // When the notice line changes by itself next; none when it does not.
    std::optional<shared::NoticeLine::Time> notice_change() const;
    // Draws the notice line again when its time has changed it.
    void notice_tick();
    // The terminal is too small for the screen: what is typed now was typed blind.
    bool too_small() const;

    // The bytes the terminal sent, less its answers to the screen's questions: keys.
    std::string keys_in(std::string_view bytes);
    // The keys typed while the screen awaited the answers; each is handed over once.
    std::string typed_while_asking();

private:
    void draw();
    // The program's screen with the notice line over it.
    const machine::VideoMemory& frame();
    // Takes the image or the braille layer off the screen, if one is shown, and has ncurses repaint
    // every cell.
    void remove_layers();
    // Gives ncurses blank cells in the area, as an image or the braille layer covers it.
    void blank_area(int top, int left);
    void draw_cell(const machine::VideoMemory& shown, int row, int column, int top, int left);
    void hide_cursor();
    // What puts the cursor back where ncurses believes it is after an image moved it, hidden.
    std::string cursor_back() const;
    short pair_for(short foreground, short background);

    machine::VideoMemory shown_;
    machine::VideoMemory noticed_;   // shown_ under the notice line, while a notice shows
    shared::NoticeLine notices_;
    std::string_view drawn_notice_;
    DrawnScreen drawn_;   // what ncurses was given of the screen
    GraphicsProbe probe_;
    std::optional<ImageLayer> image_;       // none: braille
    std::optional<BrailleLayer> braille_;   // none: ncurses draws the braille itself
    std::string cursor_back_;               // while an image is shown
    bool probed_ = false;
    bool active_ = false;
    bool utf8_ = false;
    bool cursor_hides_ = false;              // the terminal can make its cursor invisible
    bool graphics_is_normal_look_ = false;   // white on black is colour pair 0, with no attributes
    int colors_ = 0;
    std::map<int, short> pairs_;   // the colour pair of each foreground and background
    short next_pair_ = 1;
    std::uint64_t drawn_version_ = ~std::uint64_t{0};
    bool undrawn_ = false;   // presented, not drawn yet
};

}   // namespace host::terminal
