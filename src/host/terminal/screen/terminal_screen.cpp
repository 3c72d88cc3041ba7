#include "host/terminal/screen/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "host/shared/cell_view.h"
#include "host/terminal/cells/terminal_colors.h"
#include "host/terminal/pixels/squeezed_screen.h"
#include "host/terminal/screen/terminfo.h"
#include "host/view/pixel_picture.h"

namespace host::terminal {

namespace {

// The terminal named, and the way out.
std::runtime_error unusable_terminal() {
    const char* term = std::getenv("TERM");
    const std::string named = term == nullptr || term[0] == '\0' ? std::string("TERM non e' impostata")
                                                                 : "TERM=" + std::string(term);
    return std::runtime_error("questo tipo di terminale (" + named +
                              ") non si puo' usare: avvia orvanto con TERM=xterm-256color o in un altro "
                              "terminale");
}
constexpr std::string_view kTooSmall = "Terminale troppo piccolo: servono almeno 80 x 24 caratteri";
// Row 25 is never written in text mode: a terminal of 24 rows shows rows 1-24, and the graphics
// screen squeezed into them.
constexpr int kFewestRows = machine::kRows - 1;

int pair_key(short foreground, short background) {
    return foreground * 256 + background;
}

// A graphics screen is an image while any pixel of its bit map is lit; characters alone are text.
bool has_lit_pixels(const machine::VideoMemory& video) {
    if (video.mode() != machine::ScreenMode::Graphics) return false;
    for (int row = 1; row <= machine::kRows; ++row) {
        const auto pixels = video.row_pixels(row);
        if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t eight) { return eight != 0; }))
            return true;
    }
    return false;
}

}   // namespace

TerminalScreen::TerminalScreen() {
    utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (newterm(nullptr, stdout, stdin) == nullptr) throw unusable_terminal();
    active_ = true;
    // A terminal that cannot place the cursor (such as "dumb") cannot show the screen.
    if (capability("cup") == nullptr) {
        restore();
        throw unusable_terminal();
    }
    cbreak();   // the interrupt key still signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // ncurses would look for typed-ahead keys before every line it updates, and leave the rest of
    // the frame for later when there is one; the key reader reads them, and each frame is drawn whole.
    typeahead(-1);
    keypad(stdscr, FALSE);   // the key reader decodes the sequences itself
    cursor_hides_ = capability("civis") != nullptr;
    hide_cursor();
    if (has_colors() && start_color() == OK) {
        colors_ = COLORS;
        // ncurses ends every refresh in colour pair 0; as the graphics screen's white on black,
        // the intro's frames need no colour changes at all.
        const TerminalColors graphics = graphics_colors(colors_);
        if (graphics.foreground >= 0 &&
            assume_default_colors(graphics.foreground, graphics.background) == OK) {
            pairs_.emplace(pair_key(graphics.foreground, graphics.background), 0);
            graphics_is_normal_look_ = !graphics.bold && !graphics.blink;
        }
    }
    erase();
    refresh();
    // Without an alternate screen (GNU screen's default set-up ignores it) what the program drew
    // would stay on the screen after it.
    const char* alternate = capability("smcup");
    clear_at_end_ = alternate == nullptr || *alternate == '\0' || std::getenv("STY") != nullptr;
    probe_.ask();
}

TerminalScreen::~TerminalScreen() {
    restore();
}

void TerminalScreen::present(const machine::VideoMemory& video) {
    if (!active_ || video.version() == drawn_version_) return;
    if (!probed_) {
        probed_ = true;
        const shared::GraphicsChoice choice = probe_.finish();
        if (choice.graphics != shared::Graphics::Braille)
            image_.emplace(choice);
        else if (utf8_ && cursor_hides_ && graphics_is_normal_look_)
            braille_ = BrailleLayer::for_terminal(graphics_colors(colors_));
    }
    shown_ = video;
    drawn_version_ = video.version();
    undrawn_ = true;
}

void TerminalScreen::draw_presented() {
    if (!active_ || !undrawn_) return;
    undrawn_ = false;
    draw();
}

void TerminalScreen::resized() {
    if (!active_) return;
    const shared::WindowSize size = read_window_size();
    if (size.rows > 0 && size.columns > 0) resizeterm(size.rows, size.columns);
    remove_layers();
    drawn_.forget();
    // A new font size changes the cells' pixels; a terminal that does not say keeps the old ones.
    if (const std::optional<shared::CellSize> cell = shared::window_cell(size); cell && image_)
        image_->set_cell(*cell);
    erase();
    undrawn_ = false;
    draw();
}

void TerminalScreen::suspend() {
    if (!active_) return;
    remove_layers();
    endwin();
    std::fflush(stdout);
}

void TerminalScreen::resumed() {
    if (!active_) return;
    reset_prog_mode();
    clearok(curscr, TRUE);
    resized();
}

void TerminalScreen::restore() {
    if (!active_) return;
    remove_layers();
    active_ = false;
    endwin();
    if (clear_at_end_)
        if (const char* clear_screen = capability("clear")) putp(clear_screen);
    std::fflush(stdout);
}

std::string TerminalScreen::keys_in(std::string_view bytes) {
    probe_.finish();
    return probe_.keys_in(bytes);
}

std::string TerminalScreen::typed_while_asking() {
    probe_.finish();
    return probe_.typed_while_asking();
}

void TerminalScreen::show_notice(shared::Notice notice, bool on) {
    if (!notices_.set(notice, on, std::chrono::steady_clock::now()) || !active_) return;
    if (notices_.text(std::chrono::steady_clock::now()) == drawn_notice_) return;
    undrawn_ = false;
    draw();
}

std::optional<shared::NoticeLine::Time> TerminalScreen::notice_change() const {
    return notices_.next_change(std::chrono::steady_clock::now());
}

void TerminalScreen::notice_tick() {
    if (!active_ || notices_.text(std::chrono::steady_clock::now()) == drawn_notice_) return;
    undrawn_ = false;
    draw();
}

bool TerminalScreen::too_small() const {
    return active_ && (LINES < kFewestRows || COLS < machine::kColumns);
}

const machine::VideoMemory& TerminalScreen::frame() {
    drawn_notice_ = notices_.text(std::chrono::steady_clock::now());
    // Row 25, where the notices go, is not shown in a terminal of 24 rows.
    if (drawn_notice_.empty() || rows_shown() < machine::kRows) return shown_;
    noticed_ = shown_;
    shared::draw_notice(noticed_, drawn_notice_);
    return noticed_;
}

void TerminalScreen::remove_layers() {
    const bool braille = braille_ && braille_->shown();
    const bool image = image_ && image_->shown();
    if (!braille && !image) return;
    if (braille) braille_->remove();
    if (image) image_->remove();
    clearok(curscr, TRUE);
    drawn_.forget();   // the cells under the layer were blank
}

void TerminalScreen::blank_area(int top, int left) {
    for (int row = 0; row < rows_shown(); ++row) mvhline(top + row, left, ' ', machine::kColumns);
    drawn_.forget();
}

int TerminalScreen::rows_shown() const {
    return std::min(LINES, machine::kRows);
}

void TerminalScreen::draw() {
    const machine::VideoMemory& shown = frame();
    if (LINES < kFewestRows || COLS < machine::kColumns) {
        remove_layers();
        erase();
        drawn_.forget();
        mvaddnstr(0, 0, kTooSmall.data(), std::min<int>(COLS, static_cast<int>(kTooSmall.size())));
        hide_cursor();
        refresh();
        return;
    }
    const int top = std::max(0, (LINES - machine::kRows) / 2);
    const int left = (COLS - machine::kColumns) / 2;
    const bool squeezed = rows_shown() < machine::kRows;
    if (braille_ && has_lit_pixels(shown)) {
        const ScreenArea area{top, left, LINES, COLS};
        if (braille_->shown() && braille_->area() != area) remove_layers();
        if (!braille_->shown()) {
            blank_area(top, left);
            hide_cursor();
            refresh();
            braille_->start(area);
        }
        std::optional<machine::VideoMemory> squeezed_video;
        if (squeezed) squeezed_video = squeezed_screen(shown);
        const machine::VideoMemory& video = squeezed_video ? *squeezed_video : shown;
        const std::vector<shared::CellPlace> cells = drawn_.cells_to_draw(video);
        std::vector<CellChange> changes;
        changes.reserve(cells.size());
        for (const shared::CellPlace cell : cells)
            changes.push_back({cell, shared::view_of(video, cell.row, cell.column, utf8_)});
        braille_->show(changes);
        return;
    }
    if (image_ && has_lit_pixels(shown)) {
        if (!image_->shown()) {   // while it is, the cells under it stay blank for ncurses
            blank_area(top, left);
            curs_set(0);
            leaveok(stdscr, TRUE);
            refresh();
            cursor_back_ = cursor_back();   // ncurses leaves the cursor there until the image goes
        }
        const view::PixelPicture picture(shown);
        image_->show(squeezed ? squeezed_picture(picture.bytes()) : picture.bytes(),
                     {top, left, LINES, rows_shown()}, cursor_back_);
        return;
    }
    remove_layers();
    for (const shared::CellPlace cell : drawn_.cells_to_draw(shown))
        if (cell.row <= rows_shown()) draw_cell(shown, cell.row, cell.column, top, left);
    if (shown.mode() == machine::ScreenMode::Text && shown.cursor_visible() &&
        shown.cursor_row() <= rows_shown()) {
        curs_set(1);
        leaveok(stdscr, FALSE);
        move(top + shown.cursor_row() - 1, left + shown.cursor_column() - 1);
    } else {
        hide_cursor();
    }
    refresh();
}

std::string TerminalScreen::cursor_back() const {
    // ncurses believes the cursor is where it left it, on the real screen (curscr).
    int y = 0;
    int x = 0;
    getyx(curscr, y, x);
    std::string out = tiparm(capability("cup"), y, x);
    if (cursor_hides_) out += capability("civis");
    return out;
}

void TerminalScreen::hide_cursor() {
    if (cursor_hides_) {
        curs_set(0);
        leaveok(stdscr, TRUE);   // a hidden cursor stays where the last change was drawn
        return;
    }
    // A terminal that cannot hide its cursor (a VT100) has it parked in the bottom right corner,
    // where it does not wander over the drawing.
    leaveok(stdscr, FALSE);
    move(LINES - 1, COLS - 1);
}

void TerminalScreen::draw_cell(const machine::VideoMemory& shown, int row, int column, int top, int left) {
    const shared::CellView look = shared::view_of(shown, row, column, utf8_);
    const TerminalColors colors = shown.mode() == machine::ScreenMode::Graphics
                                      ? graphics_colors(colors_)
                                      : terminal_colors(look.color, colors_);
    attr_t attributes = A_NORMAL;
    if (colors.bold) attributes |= A_BOLD;
    if (colors.blink) attributes |= A_BLINK;
    if (look.inverted) attributes |= A_REVERSE;
    const short pair = colors.foreground >= 0 ? pair_for(colors.foreground, colors.background) : 0;
    const int y = top + row - 1;
    const int x = left + column - 1;
    if (look.glyph.line_drawing) {
        mvaddch(y, x,
                NCURSES_ACS(static_cast<unsigned char>(look.glyph.code)) | attributes | COLOR_PAIR(pair));
        return;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(look.glyph.code), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, pair, nullptr);
    mvadd_wch(y, x, &cell);
}

short TerminalScreen::pair_for(short foreground, short background) {
    const int key = pair_key(foreground, background);
    if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    if (next_pair_ >= COLOR_PAIRS)
        return 0;   // the program uses a handful; a tiny terminal shows the rest plainly
    init_pair(next_pair_, foreground, background);
    pairs_.emplace(key, next_pair_);
    return next_pair_++;
}

}   // namespace host::terminal
