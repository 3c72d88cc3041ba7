// Random key streams into the whole program on the virtual host. A run ends only through the end
// sequence (the keys used up raise the break request) or a run-time error report: never a crash, a
// hang, a sanitizer report or a read outside a table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "host/virtual/virtual_host.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace {

// Bytes become keys: a few control bytes are the editing keys, 0x03 is the break request.
machine::Key key_of(std::uint8_t byte) {
    switch (byte) {
        case '\r':
        case '\n':
            return {machine::KeyCode::Enter, 0};
        case 0x08:
        case 0x7F:
            return {machine::KeyCode::Backspace, 0};
        case 0x1B:
            return {machine::KeyCode::Escape, 0};
        case 0x02:
            return {machine::KeyCode::Left, 0};
        default:
            break;
    }
    if (byte >= 32 && byte <= 126) return {machine::KeyCode::Printable, byte};
    return {machine::KeyCode::Other, 0};
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::virtual_::VirtualHost host;
    host.keep_frames(false);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0x03)
            host.type_break();
        else
            host.type(key_of(data[i]));
    }
    machine::Machine machine(host.host());
    const console::ProgramEnd end = shell::run_program(machine);
    if (machine.video.mode() != machine::ScreenMode::Text) std::abort();
    if (!end.report_row.empty() && end.report_row.rfind("Error", 0) != 0) std::abort();
    return 0;
}
