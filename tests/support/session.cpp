/*
 * Scripts keys into the virtual host, runs the whole program on it and answers questions about the
 * recorded screens. Keys must be queued before run, which returns after the program has ended; the
 * searches then read the host's list of frames. Frames are handed around as references into that
 * list, and the next screen is found from a frame's address. A failed search adds a test failure
 * and returns the shared empty frame, so the caller can go on.
 */
#include "support/session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/view/printed_text.h"
#include "machine/code_page_437.h"
#include "shell/calculations.h"
#include "shell/program.h"

namespace testing_support {

namespace {

// The menu prompt, on every screen that waits for a menu choice.
constexpr std::string_view kMenuPrompt = "OPZIONE SCELTA?";

// What a search for a screen returns, after its test failure, when there is none.
const host::virtual_::Frame kNoFrame{};

// The text is converted to code page 437 first, so one UTF-8 character of several bytes becomes
// one key. The cast keeps codes above 127 positive where char is signed.
void type_line(host::virtual_::VirtualHost& host, std::string_view text) {
    for (const char ch : machine::to_cp437(text))
        host.type({machine::KeyCode::Printable, static_cast<std::uint8_t>(ch)});
    host.type({machine::KeyCode::Enter, 0});
}

bool shows(const host::virtual_::Frame& frame, std::string_view text) {
    return screen_text(frame.video).find(text) != std::string::npos;
}

}   // namespace

std::string printer_text(const std::string& bytes) {
    return host::view::printed_text(bytes, "\n");
}

std::string exit_option() {
    return std::to_string(shell::kExitOption);
}

// machine_ is built from host_, so host_ has to stay declared before it in the class: members are
// initialized in declaration order.
Session::Session() : machine_(host_.host()) {}

Session& Session::line(std::string_view text) {
    type_line(host_, text);
    return *this;
}

Session& Session::key(machine::Key key) {
    host_.type(key);
    return *this;
}

Session& Session::press_break() {
    host_.type_break();
    return *this;
}

Session& Session::choose(std::string_view choice, const std::vector<std::string_view>& answers) {
    line(choice);
    for (const std::string_view answer : answers) line(answer);
    return *this;
}

Session& Session::quit() {
    return line(exit_option()).line("n");
}

const console::ProgramEnd& Session::run(bool intro) {
    return run(shell::RunOptions{.intro = intro});
}

const console::ProgramEnd& Session::run(const shell::RunOptions& options) {
    // The result is kept so that end() can return it after the run.
    end_ = shell::run_program(machine_, options);
    return end_;
}

const host::virtual_::Frame& Session::last_frame_with(std::string_view text) const {
    const auto& frames = host_.frames();
    // Searches from the newest screen back, because the same text can appear on several screens.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (shows(*it, text)) return *it;
    ADD_FAILURE() << "no screen shows \"" << text << "\"";
    return kNoFrame;
}

bool Session::ever_showed(std::string_view text) const {
    const auto& frames = host_.frames();
    return std::any_of(frames.begin(), frames.end(),
                       [text](const host::virtual_::Frame& frame) { return shows(frame, text); });
}

const host::virtual_::Frame& Session::frame_after(const host::virtual_::Frame& frame) const {
    const auto& frames = host_.frames();
    // Compares addresses, so frame must be an element of the list itself; a copy is refused, and
    // so are the last screen and kNoFrame.
    if (&frame < frames.data() || &frame >= frames.data() + frames.size() - 1) {
        ADD_FAILURE() << "no screen follows";
        return kNoFrame;
    }
    return frames[static_cast<std::size_t>(&frame - frames.data()) + 1];
}

std::int64_t Session::pause_ticks(const host::virtual_::Frame& frame) const {
    // Each time is converted to whole ticks before the subtraction, so the result counts the tick
    // boundaries between the two screens.
    return machine::whole_ticks(frame_after(frame).at) - machine::whole_ticks(frame.at);
}

const host::virtual_::Frame& Session::final_pause(std::string_view last_text, std::int64_t ticks) const {
    const host::virtual_::Frame& frame = last_frame_with(last_text);
    // If the text was never shown, frame is kNoFrame and frame_after reports one more failure
    // instead of reading outside the list.
    EXPECT_TRUE(shows(frame_after(frame), kMenuPrompt)) << "the menu does not follow \"" << last_text << "\"";
    EXPECT_EQ(pause_ticks(frame), ticks) << "the pause at \"" << last_text << "\"";
    return frame;
}

std::string Session::transcript(const host::virtual_::Frame& frame) const {
    return "screen at the final pause:\n" + screen_text(frame.video) + "printer:\n" + printed();
}

// Shares type_line with Session::line, so both type a line with the same conversion and Enter.
void Rig::line(std::string_view text) {
    type_line(host, text);
}

}   // namespace testing_support
