#pragma once
// How long the printer waits for the print server, and what ends a wait sooner. Every call to the
// server (connecting, handing it the text, ending the job) has the same deadline; while a call
// waits, the spooler's library asks again every kSlice whether to go on, so that the end of the
// program, asked with a second break or by the system, stops the wait at once. A call that has
// waited kNoticeAfter without an answer is told to the user while it goes on. Pure: the caller
// gives the time and the end request.

#include <chrono>

namespace host::terminal {

class ServerWait {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds kDeadline{5000};
    static constexpr std::chrono::milliseconds kNoticeAfter{1000};
    static constexpr std::chrono::milliseconds kSlice{50};

    enum class Verdict { Wait, NoAnswer, Stopped };

    // A call begins at `now`; it may wait `deadline`, and the end request stops it unless it is not
    // `stoppable` (the last word to a server the program is leaving).
    void begin(Time now, std::chrono::milliseconds deadline = kDeadline, bool stoppable = true);
    // Asked while the call waits; after NoAnswer or Stopped the call is given up.
    Verdict check(Time now, bool end_requested);
    // The time left to the call's deadline, for a call that takes one.
    std::chrono::milliseconds left(Time now) const;
    // Whether the user should be told, at `now`, that the server does not answer.
    bool silent_for_long(Time now) const { return waiting_ && now - began_ >= kNoticeAfter; }
    // The call ends (answered or given up): nothing is waited for.
    void end() { waiting_ = false; }
    bool stoppable() const { return stoppable_; }

private:
    Time began_{};
    std::chrono::milliseconds deadline_ = kDeadline;
    bool stoppable_ = true;
    bool waiting_ = false;
};

// What the printer looks at while a call to the server waits: the end request (a second break,
// the system's), and where it tells the user that the server does not answer.
class PrinterWatch {
public:
    virtual ~PrinterWatch() = default;
    virtual bool end_requested() = 0;
    virtual void server_silent(bool silent) = 0;
    // An int that becomes non-zero once the end is requested, for a call that watches one.
    virtual int* end_flag() = 0;
    // The socket a call waits on, cut when the end is requested (-1: the call is over); cut at once
    // when the end is requested already.
    virtual void cut_on_end(int socket_fd) = 0;
};

}   // namespace host::terminal
