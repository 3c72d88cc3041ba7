#include "console/end_program.h"

#include <utility>

#include "console/run_error.h"

namespace console {

void end_program(machine::Machine& machine, ProgramEnd end) {
    machine.wait_for_tones();
    machine.silence();
    machine.video.show_cursor(false);
    machine.video.set_mode(machine::ScreenMode::Text);
    // The run ends already: a job the printer cannot complete is the host's to keep.
    machine.end_print_job();
    throw std::move(end);
}

void end_on_break(machine::Machine& machine) {
    machine.keyboard.discard();
    end_program(machine);
}

void honour_end_request(machine::Machine& machine) {
    if (machine.keyboard.end_requested()) end_on_break(machine);
}

}   // namespace console
