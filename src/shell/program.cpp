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
std::unique_ptr<ProgramState> allocate_state() {
    try {
        return std::make_unique<ProgramState>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}   // namespace

console::ProgramEnd run_program(machine::Machine& machine, const RunOptions& options) {
    const auto state = allocate_state();
    // Nothing has been shown yet: the message goes where a report row goes, after the end.
    if (!state) return console::ProgramEnd{"Program too big to fit in memory"};
    machine.keyboard.set_keys_end_pauses(options.skip_pauses);
    console::Io io(machine);
    try {
        try {
            reset_state(io, *state);
            io.set_color(15, 2);
            if (options.intro) IntroAnimation(io, state->intro_counter);
            MainMenu(io, *state);
        } catch (const console::RunError& error) {
            console::report_error(io, error);
        }
    } catch (const console::ProgramEnd& end) {
        return end;
    }
}

}   // namespace shell
