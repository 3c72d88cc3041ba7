#pragma once
// The whole program, in-process, on the virtual host: script the keys, run it to its end in virtual
// time, then look at the screens it presented, the printer transcript, the tones and how it ended.

#include <string>
#include <string_view>
#include <vector>

#include "console/io.h"
#include "console/run_error.h"
#include "host/virtual/virtual_host.h"
#include "machine/machine.h"

namespace testing_support {

// The 25 rows of a screen as UTF-8 text, one row a line, trailing blanks removed.
std::string screen_text(const machine::VideoMemory& video);
std::string row_text(const machine::VideoMemory& video, int row);
// The printer's bytes as UTF-8 text, CR LF as a line end.
std::string printer_text(const std::string& bytes);

class Session {
public:
    Session();

    // Types the characters of `text` (code page 437 bytes from UTF-8), then Enter.
    Session& line(std::string_view text);
    Session& key(machine::Key key);
    Session& press_break();

    // Runs the program from start to its end sequence.
    const console::ProgramEnd& run();

    host::VirtualHost& host() { return host_; }
    machine::Machine& machine() { return machine_; }
    const console::ProgramEnd& end() const { return end_; }

    // The last screen presented whose text contains `text`; fails the test when there is none.
    const host::Frame& last_frame_with(std::string_view text) const;
    std::string printed() const { return printer_text(host_.printed()); }

private:
    host::VirtualHost host_;
    machine::Machine machine_;
    console::ProgramEnd end_;
};


}  // namespace testing_support

namespace testing_support {

// The devices alone, on the virtual host, for tests of the console operations.
struct Rig {
    host::VirtualHost host;
    machine::Machine machine{host.host()};
    console::Io io{machine};
};

}  // namespace testing_support
