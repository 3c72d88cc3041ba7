/*
 * Walks a line with whole-number arithmetic only, stepping along the longer axis and letting an
 * error term decide when the shorter one moves too.
 */
#include "console/line_drawing.h"

#include <cstdlib>
#include <utility>

namespace console {

void for_each_line_pixel(Point from, Point to, const std::function<void(Point)>& plot) {
    if (to.x < from.x) std::swap(from, to);
    if (from.y == to.y) {
        for (int x = from.x; x <= to.x; ++x) plot({x, from.y});
        return;
    }
    const int dx = to.x - from.x;
    const int dy = std::abs(to.y - from.y);
    const int y_step = to.y > from.y ? 1 : -1;
    const bool x_major = dx >= dy;
    const int a = x_major ? dx : dy;
    const int b = x_major ? dy : dx;
    // From (0,0) to (4,2), a is 4, b is 2 and the term starts at 0. A zero already moves the
    // shorter axis, so the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int decision = 2 * b - a;
    Point p = from;
    plot(p);
    for (int i = 0; i < a; ++i) {
        if (decision >= 0) {
            if (x_major)
                p.y += y_step;
            else
                ++p.x;
            decision += 2 * b - 2 * a;
        } else {
            decision += 2 * b;
        }
        if (x_major)
            ++p.x;
        else
            p.y += y_step;
        plot(p);
    }
}

}   // namespace console
