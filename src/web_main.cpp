// orvanto in a browser tab: the page's canvas, key events, clock, Web Audio and paper panel wired
// to the program. Each run starts with the visitor's choices (the intro, pauses a key ends) and ends
// as in the terminal, through the end sequence; its last screen stays, with the report row of a
// failure and what its code means, until "Ricomincia" starts a fresh run on a fresh machine.

#include <cstdint>
#include <string>

#include "console/error_meaning.h"
#include "host/web/page/canvas_display.h"
#include "host/web/page/page_run.h"
#include "host/web/page/web_clock.h"
#include "host/web/page/web_keys.h"
#include "host/web/page/web_printer.h"
#include "host/web/page/web_speaker.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

void run_in_page() {
    const host::web::RunChoices choices = host::web::start_run();
    host::web::WebClock clock;
    host::web::CanvasDisplay display;
    host::web::WebKeys keys(clock, display);
    host::web::WebSpeaker speaker(clock);
    host::web::WebPrinter printer;
    machine::Machine machine({clock, keys, speaker, printer, display});
    const console::ProgramEnd end =
        shell::run_program(machine, {.intro = choices.intro, .skip_pauses = choices.skip_pauses});
    // After a failure the end sequence has left a blank text screen: the report row goes on its
    // first row, where it stays readable.
    for (std::size_t i = 0; i < end.report_row.size() && i < machine::kColumns; ++i)
        machine.video.write(1, static_cast<int>(i) + 1, static_cast<std::uint8_t>(end.report_row[i]));
    display.present(machine.video);
    display.draw();
    const std::string meaning = end.error_code != 0 ? console::error_meaning(end.error_code) : "";
    host::web::show_end({end.report_row, meaning, machine.keyboard.break_requested()});
}

}   // namespace

int main() {
    for (;;) {
        run_in_page();
        host::web::wait_for_restart();
    }
}
