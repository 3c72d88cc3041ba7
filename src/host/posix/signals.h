#pragma once
// The process signals the terminal program answers, turned into events for the program thread.
// The handlers only set flags and write a byte to a pipe that the key reader also waits on, so a
// blocked wait wakes at once. Interrupt (the terminal's Ctrl+C) raises the break request (a second
// one while the first is pending asks for the end at once); termination, hang-up and quit ask for
// the end at once, and the program ends through its end sequence;
// Ctrl+Z and resuming, and a change of the terminal's size, are left to the key reader. Broken
// pipes are ignored (a spooler connection reports its own errors). Everything is undone on exit.

#include <csignal>

#include "machine/keyboard.h"

namespace host::posix {

class Signals {
public:
    Signals();
    ~Signals();
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    // The keyboard whose break and end requests the signals raise. What came earlier is passed on
    // now.
    void route_break_to(machine::Keyboard& keyboard);

    // The read end of the wake-up pipe.
    int wake_fd() const;

    // Empties the wake-up pipe once a wait has found it readable, before the events are taken.
    void drain_wake();

    struct Events {
        bool resized = false;
        bool suspend = false;   // Ctrl+Z: the program should stop itself
        bool resumed = false;   // continued after a stop
    };
    // Hands over what happened since the last call.
    Events take();

    // Stops the process as Ctrl+Z would without a handler; returns once it is continued.
    void stop_process();

    // Non-zero once the end is asked at once (a second interrupt, termination, hang-up, quit), for
    // a call of a library that watches an int of its own while it waits.
    static int* end_flag();
    // The socket a library's call waits on (-1: none), shut down when the end is asked, so that
    // the call ends at once however long the library meant to wait.
    static void cut_on_end(int socket_fd);

private:
    struct sigaction saved_[8];
};

}   // namespace host::posix
