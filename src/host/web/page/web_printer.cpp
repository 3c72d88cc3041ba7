/*
 * Gathers decoded printer bytes into lines and hands each finished line to the page.
 */
#include "host/web/page/web_printer.h"

#include "host/web/page/page_calls.h"

namespace host::web {

machine::PrinterStatus WebPrinter::send(std::uint8_t byte) {
    text_.feed(byte, line_);
    if (!line_.empty() && line_.back() == '\n') {
        page::print(line_.c_str());
        line_.clear();
    }
    return {};
}

machine::PrinterStatus WebPrinter::end_job() {
    text_.finish(line_);
    // A job's last line may lack its "\n" and would otherwise be lost.
    if (!line_.empty()) page::print(line_.c_str());
    line_.clear();
    page::end_job();
    return {};
}

}   // namespace host::web
