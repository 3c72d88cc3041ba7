#pragma once
// The whole program, in-process, on the virtual host: script the keys, run it to its end in virtual
// time, then look at the screens it presented, the printer transcript, the tones and how it ended.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/io.h"
#include "console/run_error.h"
#include "host/view/screen_text.h"
#include "host/virtual/virtual_host.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace testing_support {

// The 25 rows of a screen as UTF-8 text, one row a line, trailing blanks removed.
using host::view::row_text;
using host::view::screen_text;
// The printer's bytes as UTF-8 text, CR LF as a line end.
std::string printer_text(const std::string& bytes);

// The menu's exit option as it is typed: the one after the table's calculations.
std::string exit_option();

class Session {
public:
    Session();

    // Types the characters of `text` (code page 437 bytes from UTF-8), then Enter.
    Session& line(std::string_view text);
    Session& key(machine::Key key);
    Session& press_break();
    // Menu choice `choice`, then each answer typed as a line, in the order the program asks.
    Session& choose(std::string_view choice, const std::vector<std::string_view>& answers);
    // The exit option and "n" to the question that follows: the farewell, and the program ends.
    Session& quit();

    // Runs the program from start to its end sequence; without `intro`, from the menu.
    const console::ProgramEnd& run(bool intro = true);
    const console::ProgramEnd& run(const shell::RunOptions& options);

    host::virtual_::VirtualHost& host() { return host_; }
    machine::Machine& machine() { return machine_; }
    const console::ProgramEnd& end() const { return end_; }

    // The last screen presented whose text contains `text`; fails the test when there is none.
    const host::virtual_::Frame& last_frame_with(std::string_view text) const;
    // Whether any screen presented in the run showed `text`.
    bool ever_showed(std::string_view text) const;
    // The screen presented next after `frame`, one of this run's; fails the test when there is none.
    const host::virtual_::Frame& frame_after(const host::virtual_::Frame& frame) const;
    // Whole clock ticks from `frame` to the next screen: the length of the pause `frame` shows.
    std::int64_t pause_ticks(const host::virtual_::Frame& frame) const;
    // The last screen showing `last_text`, checked to be a calculation's final pause: it lasts
    // `ticks` and the menu comes next.
    const host::virtual_::Frame& final_pause(std::string_view last_text, std::int64_t ticks) const;

    std::string printed() const { return printer_text(host_.printed()); }
    // The screen of `frame` (the final pause) and everything printed, as one golden text.
    std::string transcript(const host::virtual_::Frame& frame) const;

private:
    host::virtual_::VirtualHost host_;
    machine::Machine machine_;
    console::ProgramEnd end_;
};

// The devices alone, on the virtual host, for tests of the console operations and of one
// calculation module called directly.
struct Rig {
    host::virtual_::VirtualHost host;
    machine::Machine machine{host.host()};
    console::Io io{machine};

    // Types the characters of `text`, then Enter, as Session::line does.
    void line(std::string_view text);
};

}   // namespace testing_support
