#include "host/terminal/screen/braille_layer.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/terminal/screen/terminal_write.h"
#include "host/terminal/screen/terminfo.h"

namespace host::terminal {

namespace {

// The bytes the library's output functions hand to a caller's character function, gathered here.
std::string* g_gathered = nullptr;

int gather(int ch) {
    g_gathered->push_back(static_cast<char>(ch));
    return ch;
}

// A capability's bytes as the terminal must be sent them (any padding applied).
std::string sent(const char* value) {
    std::string out;
    if (value == nullptr) return out;
    g_gathered = &out;
    tputs(value, 1, gather);
    g_gathered = nullptr;
    return out;
}

// A control with a count; the frame writer asks for each count's bytes once.
TerminalControls::Counted counted(const char* name) {
    const char* format = capability(name);
    if (format == nullptr) return {};
    return [format](int count) { return sent(tiparm(format, count)); };
}

// The cursor's move to a place; the frame writer asks for each place's bytes once.
std::function<std::string(int, int)> placing(const char* format) {
    return [format](int row, int column) { return sent(tiparm(format, row, column)); };
}

// A line feed keeps the cursor's column unless the terminal's output turns it into a return too.
bool line_feed_returns() {
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) return true;
    return (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & ONLCR) != 0;
}

}   // namespace

std::optional<BrailleLayer> BrailleLayer::for_terminal(TerminalColors normal) {
    const char* place = capability("cup");
    if (place == nullptr || capability("civis") == nullptr || capability("rev") == nullptr ||
        capability("sgr0") == nullptr || capability("setaf") == nullptr || capability("setab") == nullptr)
        return std::nullopt;
    // A terminal that wraps at once at its last column would scroll at the bottom right corner.
    if (tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0)
        return std::nullopt;

    TerminalControls controls;
    controls.place = placing(place);
    controls.to_column = counted("hpa");
    controls.to_row = counted("vpa");
    controls.right = counted("cuf");
    controls.left = counted("cub");
    controls.down = counted("cud");
    controls.up = counted("cuu");
    controls.right1 = sent(capability("cuf1"));
    controls.left1 = sent(capability("cub1"));
    controls.up1 = sent(capability("cuu1"));
    const std::string down1 = sent(capability("cud1"));
    if (down1.find('\n') == std::string::npos || !line_feed_returns()) controls.down1 = down1;
    controls.line_start = sent(capability("cr"));
    // Back from the inverted look, the terminal's attributes are all reset, and with them its colours.
    controls.inverted = sent(capability("rev"));
    controls.normal = sent(capability("sgr0")) + sent(tiparm(capability("setaf"), normal.foreground)) +
                      sent(tiparm(capability("setab"), normal.background));
    return BrailleLayer(std::move(controls));
}

void BrailleLayer::start(ScreenArea area) {
    area_ = area;
    shown_ = true;
    writer_.start(area);
}

void BrailleLayer::show(const std::vector<CellChange>& changes) {
    const std::string& out = writer_.frame(changes);
    if (!out.empty()) write_to_terminal(out);
}

void BrailleLayer::remove() {
    if (!shown_) return;
    shown_ = false;
    // The library's own move, from where the cursor is (or from nowhere known), leaves it believing
    // the cursor where it is.
    const std::optional<FrameWriter::Cursor> cursor = writer_.cursor();
    mvcur(cursor ? cursor->row : -1, cursor ? cursor->column : -1, 0, 0);
    std::fflush(stdout);
}

}   // namespace host::terminal
