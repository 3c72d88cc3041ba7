#pragma once
// Everything a calculation or the shell may use to talk to the user: the Console and Printer
// channels and the screen, sound and timing operations, each with its argument checks (a bad
// argument ends the run with error 5, located at the caller).

#include "console/arith.h"
#include "console/console.h"
#include "console/printer.h"
#include "machine/machine.h"

namespace console {

class Io {
public:
    explicit Io(machine::Machine& machine) : console(machine), printer(machine), machine_(machine) {}

    Console console;
    Printer printer;

    void clear_screen();
    void locate(Real row, Real column, const Where& where = Where::current());
    // Foreground 0-31 (16-31 blinking), background 0-15 (its low three bits); text mode only.
    void set_color(Real foreground, Real background, const Where& where = Where::current());
    void set_screen_mode(Real mode, const Where& where = Where::current());
    void draw_line(Real x1, Real y1, Real x2, Real y2, const Where& where = Where::current());
    void draw_box(Real x1, Real y1, Real x2, Real y2, const Where& where = Where::current());

    // Queues a tone and returns at once, once the queue has room; a length of 0 silences.
    void tone(Real frequency_hz, Real length_ticks, const Where& where = Where::current());
    void beep();
    void silence();

    void delay_seconds(Real seconds, const Where& where = Where::current());
    // A typed key has cut the pauses short: the intro gives way to the menu.
    bool pauses_cut_short() const { return machine_.key_ends_pause(); }

    [[noreturn]] void end_program();

    // Job boundary: a calculation has returned to the menu. A job the printer could not complete
    // is a printer error here.
    void end_print_job(const Where& where = Where::current()) { printer.end_job(where); }
    machine::Machine& machine() { return machine_; }

private:
    machine::Machine& machine_;
};

}   // namespace console
