#pragma once
// The built program in xterm on a virtual X server, as a terminal that shows sixel images: a VT340
// with cells of 8 x 16 pixels (the bitmap font 8x16), white on black, no border or scroll bar, sped
// up by libfaketime. It is 80 x 26: xterm drops the sixel bands that reach into its bottom 10 pixel
// rows, so the program's 25 rows are shown whole with one row to spare (they are drawn at the top).
// The test looks at the screen as pixels.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/terminal_under_test.h"

namespace e2e {

// A screenshot of the X screen: whether each pixel is bright.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<bool> bright;
    bool at(int x, int y) const { return bright[static_cast<std::size_t>(y * width + x)]; }
};

class XTerminal {
public:
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    // `speed`: times real time; `environment`: more of the program's, as NAME=value.
    explicit XTerminal(int speed, const std::vector<std::string>& environment = {});
    ~XTerminal();
    XTerminal(const XTerminal&) = delete;
    XTerminal& operator=(const XTerminal&) = delete;

    Screenshot screenshot();

private:
    TempDir dir_;
    int xvfb_pid_ = 0;
    int xterm_pid_ = 0;
    std::string display_;
};

}   // namespace e2e
