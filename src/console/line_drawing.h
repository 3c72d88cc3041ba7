#pragma once
// The pixels of a straight line, by the display's Bresenham rule: from the end point with the
// smaller x, both end points drawn; a run along the row when both lie on one row.

#include <functional>

namespace console {

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

void for_each_line_pixel(Point from, Point to, const std::function<void(Point)>& plot);

}   // namespace console
