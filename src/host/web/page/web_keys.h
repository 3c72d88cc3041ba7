#pragma once
// The page's key events as the program's keys. The page decodes each key event and queues it; where
// the program blocks, it is suspended (Asyncify) until the page's timer for the deadline fires, a
// break request (Ctrl+C, Pause/Break) arrives or, when it waits for a key, a key event. Nothing
// polls: a waiting program costs the page nothing. The page also learns what the program waits
// for (a line, or the end of a pause), and may ask for the run's end.

#include "host/web/page/web_clock.h"
#include "machine/host.h"

namespace host::web {

class WebKeys final : public machine::KeySource {
public:
    // Tells the page the numbers of the program's key codes.
    explicit WebKeys(const WebClock& clock);

    void wait(machine::Keyboard& keyboard, std::optional<machine::TickUnits> deadline,
              bool until_key) override;

private:
    const WebClock& clock_;
};

}   // namespace host::web
