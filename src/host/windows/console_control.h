#pragma once
// The console's control events, turned into the keyboard's requests. Ctrl+C and Ctrl+Break raise
// the break request (a second one while the first is pending asks for the end at once, as in the
// terminal edition); closing the console window, logging off and shutting down ask for the end at
// once. Windows ends the process as soon as the handler of those returns, so the handler waits
// until the program has ended its run and handed the console back (finished()), for at most the
// few seconds Windows grants. A wait on wake_event() wakes at every event. Undone at destruction.

#include <windows.h>

#include <thread>

#include "machine/keyboard.h"

namespace host::windows {

class ConsoleControl {
public:
    // Throws std::system_error when the handler cannot be installed.
    ConsoleControl();
    ~ConsoleControl();
    ConsoleControl(const ConsoleControl&) = delete;
    ConsoleControl& operator=(const ConsoleControl&) = delete;

    // The keyboard whose requests the events raise; what came earlier is passed on now.
    void route_break_to(machine::Keyboard& keyboard);
    HANDLE wake_event() const;
    // The run is over and the console restored: a closing window may now end the process.
    void finished();

private:
    std::thread session_;   // the hidden window's
};

}   // namespace host::windows
