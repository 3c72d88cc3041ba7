#include "shell/program.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "console/error_report.h"
#include "console/io.h"
#include "console/location.h"
#include "console/run_error.h"
#include "machine/machine.h"
#include "machine/video_memory.h"
#include "shell/intro_animation.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"

namespace shell {

namespace {

const console::LocationBase kLocationBase{11000};

// The start-up memory check: the program's state must fit before anything is shown.
std::unique_ptr<ProgramState> allocate_state(machine::Machine& machine) {
    try {
        return std::make_unique<ProgramState>();
    } catch (const std::bad_alloc&) {
        for (const char ch : std::string_view("Program too big to fit in memory")) {
            auto& video = machine.video;
            video.write(video.cursor_row(), video.cursor_column(), static_cast<std::uint8_t>(ch));
            if (video.cursor_column() < machine::kColumns)
                video.move_cursor(video.cursor_row(), video.cursor_column() + 1);
        }
        return nullptr;
    }
}

}   // namespace

console::ProgramEnd run_program(machine::Machine& machine) {
    const auto state = allocate_state(machine);
    if (!state) return console::ProgramEnd{};
    console::Io io(machine);
    try {
        try {
            reset_state(io, *state);
            io.set_color(15, 2);
            IntroAnimation(io, state->intro_counter);
            MainMenu(io, *state);
        } catch (const console::RunError& error) {
            console::report_error(io, error);
        }
    } catch (const console::ProgramEnd& end) {
        return end;
    }
}

}   // namespace shell
