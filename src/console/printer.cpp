/*
 * Passes bytes and job ends to the machine's printer, turning each bad status into an ended run
 * located at the caller's place.
 */
#include "console/printer.h"

#include "console/end_program.h"

namespace console {

void Printer::send(unsigned char byte, const Where& where) {
    report(machine_.print(byte), where);
}

void Printer::report(const machine::PrinterStatus& status, const Where& where) {
    // A printer given up because the end was asked meanwhile is the break's, not a fault.
    if (!status.ready() && machine_.keyboard.end_requested()) end_on_break(machine_);
    // fail throws, so of several flags set together only the first in this order is reported.
    if (status.out_of_paper) fail(kOutOfPaper, where);
    if (status.io_error) fail(kDeviceIoError, where);
    if (status.time_out) fail(kDeviceTimeout, where);
}

void Printer::end_job(const Where& where) {
    report(machine_.end_print_job(), where);
}

void Printer::new_line(const Where& where) {
    send('\r', where);
    send('\n', where);
    column_ = 1;
}

void Printer::put(unsigned char ch, const Where& where) {
    send(ch, where);
    // Filling column kLineWidth ends the line at once, which puts column_ back to 1 before the
    // next byte.
    if (++column_ > kLineWidth) new_line(where);
}

void Printer::honour_break() {
    if (machine_.keyboard.break_requested()) end_on_break(machine_);
}

}   // namespace console
