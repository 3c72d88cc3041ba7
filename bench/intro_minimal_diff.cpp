// The least a terminal must be sent to show the intro and the first menu: the program runs on the
// virtual host up to the menu prompt, and for each screen it presents, the cells whose look (glyph,
// colour, inversion) differ from the screen before are counted with the UTF-8 bytes of their glyphs. The
// terminal session benchmark compares the bytes the real program writes with this figure.

#include <cstdio>

#include "host/shared/cell_view.h"
#include "host/virtual/virtual_host.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

int utf8_length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}   // namespace

int main() {
    // With no keys scripted the run ends at the first menu prompt: the frames are the intro's and
    // the first menu's, as the terminal session counts them.
    host::virtual_::VirtualHost virtual_host;
    machine::Machine machine(virtual_host.host());
    shell::run_program(machine);

    machine::VideoMemory shown;   // the terminal starts blank, like the text screen
    long frames = 0, changed_cells = 0, changed_bytes = 0;
    for (const host::virtual_::Frame& frame : virtual_host.frames()) {
        if (frame.video.mode() != machine::ScreenMode::Graphics) break;   // the end sequence's text mode
        ++frames;
        for (int row = 1; row <= machine::kRows; ++row)
            for (int column = 1; column <= machine::kColumns; ++column) {
                const host::shared::CellView now = host::shared::view_of(frame.video, row, column, true);
                if (now == host::shared::view_of(shown, row, column, true)) continue;
                ++changed_cells;
                changed_bytes += utf8_length(now.glyph.code);
            }
        shown = frame.video;
    }
    std::printf("frames, intro and first menu: %ld\nchanged cells: %ld\nminimal diff, glyph bytes: %ld\n",
                frames, changed_cells, changed_bytes);
    return 0;
}
