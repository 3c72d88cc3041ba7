#include "console/printer.h"

#include "console/end_program.h"

namespace console {

void Printer::send(unsigned char byte, const Where& where) {
    const machine::PrinterStatus status = machine_.print(byte);
    if (status.out_of_paper) fail(kOutOfPaper, where);
    if (status.io_error) fail(kDeviceIoError, where);
    if (status.time_out) fail(kDeviceTimeout, where);
}

void Printer::new_line(const Where& where) {
    send('\r', where);
    send('\n', where);
    column_ = 1;
}

void Printer::put(unsigned char ch, const Where& where) {
    send(ch, where);
    if (++column_ > kLineWidth) new_line(where);
}

void Printer::honour_break() {
    if (machine_.keyboard.break_requested()) end_on_break(machine_);
}

}   // namespace console
