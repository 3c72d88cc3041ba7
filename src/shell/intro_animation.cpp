#include "shell/intro_animation.h"

#include <cmath>
#include <utility>
#include <vector>

#include "console/arith.h"
#include "console/echo.h"
#include "console/io.h"
#include "console/location.h"
#include "machine/code_page_437.h"

namespace shell {

namespace {
const console::LocationBase kLocationBase{2000};
}

using console::Real;
using console::single;

void IntroAnimation(console::Io& io, console::Single& s) {
    io.set_color(15, 3);
    io.set_screen_mode(2);

    // The fan's far ends are all worked out before its first line is drawn: each line comes after
    // a pause, when the sines and cosines would cost several times what they cost in one go.
    std::vector<std::pair<Real, Real>> far_ends;
    for (console::Single line = single(1); line <= 100; line = single(line + 1))
        far_ends.emplace_back(319 * sin(3 * Real{line}) + 320, 99 * cos(Real{line}) + 100);
    auto far_end = far_ends.begin();
    for (s = single(1); s <= 100; s = single(s + 1), ++far_end) {
        io.draw_line(320, 100, far_end->first, far_end->second);
        io.tone(800, 0.2);
        io.delay_seconds(0.1);
        if (io.pauses_cut_short()) return;
    }
    io.delay_seconds(1);
    if (io.pauses_cut_short()) return;

    for (s = single(1); s <= 100; s = single(s + 5)) {
        io.draw_box(s, s, 640 - Real{s}, 200 - Real{s});
        io.tone(6 * Real{s} + 2000, 7 - 0.06 * Real{s});
        io.delay_seconds(0.2);
        if (io.pauses_cut_short()) return;
    }

    io.beep();
    io.locate(13, 20);
    console::Lines().line(machine::to_cp437("▒▓░═BENVENUTI NEL SISTEMA ORVANTO═░▓▒")).write(io.console);
    io.beep();
    io.delay_seconds(2);
    if (io.pauses_cut_short()) return;
    io.delay_seconds(5);
}

}   // namespace shell
