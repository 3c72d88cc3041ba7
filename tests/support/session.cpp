#include "support/session.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "machine/code_page_437.h"
#include "shell/program.h"

namespace testing_support {

std::string row_text(const machine::VideoMemory& video, int row) {
    std::string bytes;
    for (int column = 1; column <= machine::kColumns; ++column) {
        const std::uint8_t ch = video.cell(row, column).ch;
        bytes += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return machine::to_utf8(bytes);
}

std::string screen_text(const machine::VideoMemory& video) {
    std::string text;
    for (int row = 1; row <= machine::kRows; ++row) text += row_text(video, row) + "\n";
    return text;
}

std::string printer_text(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            text += '\n';   // the byte itself would map to its code page glyph
            ++i;
            continue;
        }
        text += machine::to_utf8(std::string_view(&bytes[i], 1));
    }
    return text;
}

Session::Session() : machine_(host_.host()) {}

Session& Session::line(std::string_view text) {
    for (const char ch : console::cp437(text))
        host_.type({machine::KeyCode::Printable, static_cast<std::uint8_t>(ch)});
    host_.type({machine::KeyCode::Enter, 0});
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

const console::ProgramEnd& Session::run() {
    end_ = shell::run_program(machine_);
    return end_;
}

const host::Frame& Session::last_frame_with(std::string_view text) const {
    const auto& frames = host_.frames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (screen_text(it->video).find(text) != std::string::npos) return *it;
    ADD_FAILURE() << "no screen shows \"" << text << "\"";
    static const host::Frame kNone{};
    return kNone;
}

}  // namespace testing_support
