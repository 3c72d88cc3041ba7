#pragma once
// Printer port 1 as a file (--print-to FILE), whatever the system: each calculation's output is kept
// as the same text a spooler job gets (see printed_text.h) and handed to the file whole when the job
// ends, so that a host can append it in one write under the file's lock and two programs printing to
// one file never mix their lines. The printer is always ready; only a write that fails (a full disk)
// is an input/output error, at the job's end, and leaves the file's last job incomplete.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/view/printed_text.h"
#include "machine/host.h"

namespace host::shared {

class WholeJobPrinter : public machine::PrinterSink {
public:
    machine::PrinterStatus send(std::uint8_t byte) final;
    machine::PrinterStatus end_job() final;

    // A write failed: the file's last job lacks its end.
    bool last_job_incomplete() const { return incomplete_; }

protected:
    // Appends one whole job to the file; false when it was not all written.
    virtual bool append(std::string_view job) = 0;

private:
    view::PrintedText text_{"\r\n"};
    std::string job_;   // the open job's UTF-8 text
    bool incomplete_ = false;
};

}   // namespace host::shared
