#include "host/web/page/web_printer.h"

#include <emscripten/emscripten.h>

namespace host::web {

namespace {

// clang-format off
EM_JS(void, page_print, (const char* text), {
    Module.page.paper.print(UTF8ToString(text));
});

EM_JS(void, page_end_job, (), {
    Module.page.paper.endJob();
});
// clang-format on

}   // namespace

machine::PrinterStatus WebPrinter::send(std::uint8_t byte) {
    text_.feed(byte, line_);
    if (!line_.empty() && line_.back() == '\n') {
        page_print(line_.c_str());
        line_.clear();
    }
    return {};
}

machine::PrinterStatus WebPrinter::end_job() {
    text_.finish(line_);
    if (!line_.empty()) page_print(line_.c_str());
    line_.clear();
    page_end_job();
    return {};
}

}   // namespace host::web
