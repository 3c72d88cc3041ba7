#pragma once
// The display as the page's canvas and its text mirror. A presented screen is drawn only when the
// program is about to wait for the page (draw(), from the keys' wait): while keys typed ahead or
// pasted are still queued the program runs through its screens without drawing them, as a
// terminal does. Each drawn screen goes to the page as its picture (and, when it blinks, the
// picture of the other blink phase, which the page alternates with it) and as the text of its
// rows.

#include <cstdint>

#include "machine/host.h"

namespace host::web {

class CanvasDisplay final : public machine::Display {
public:
    // Tells the page the screen's size and its rows.
    CanvasDisplay();

    void present(const machine::VideoMemory& video) override;
    // Draws the screen presented last, when the page does not show it yet.
    void draw();

private:
    const machine::VideoMemory* presented_ = nullptr;
    std::uint64_t shown_version_ = ~std::uint64_t{0};
};

}   // namespace host::web
