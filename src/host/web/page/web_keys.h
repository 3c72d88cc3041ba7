#pragma once
// The page's key events as the program's keys. The page decodes each key event and queues it; where
// the program blocks, it is suspended (Asyncify) until the page's timer for the deadline fires, a
// break request (Ctrl+C, Pause/Break) arrives or, when it waits for a key, a key event. Nothing
// polls: a waiting program costs the page nothing. The page also learns what the program waits
// for (a line, or the end of a pause), and may ask for the run's end. A long paste reaches the
// program in slices: between two, the program yields to the page (which then handles a click or a
// Ctrl+C) without drawing; the screen is drawn only when the program waits for the page.

#include "host/web/page/canvas_display.h"
#include "host/web/page/web_clock.h"
#include "machine/host.h"

namespace host::web {

class WebKeys final : public machine::KeySource {
public:
    // Tells the page the numbers of the program's key codes.
    WebKeys(const WebClock& clock, CanvasDisplay& display);

    void wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
              bool until_key) override;

private:
    const WebClock& clock_;
    CanvasDisplay& display_;
};

}   // namespace host::web
