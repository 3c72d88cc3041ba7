#pragma once
// Printer port 1 as the page's paper panel: the printed text appears a line at a time, one sheet per
// job, which the page offers as a download and for the browser's print dialog. This printer is
// always ready.

#include <string>

#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::web {

class WebPrinter final : public machine::PrinterSink {
public:
    machine::PrinterStatus send(std::uint8_t byte) override;
    machine::PrinterStatus end_job() override;

private:
    view::PrintedText text_{"\n"};
    std::string line_;   // UTF-8 text of the line not yet ended
};

}   // namespace host::web
