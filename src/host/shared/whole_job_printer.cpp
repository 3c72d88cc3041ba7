/*
 * Gathers a job's text in job_ and hands it to append once, at the end.
 */
#include "host/shared/whole_job_printer.h"

namespace host::shared {

machine::PrinterStatus WholeJobPrinter::send(std::uint8_t byte) {
    text_.feed(byte, job_);
    return {};
}

machine::PrinterStatus WholeJobPrinter::end_job() {
    text_.finish(job_);
    machine::PrinterStatus status;
    if (!job_.empty() && !append(job_)) {
        incomplete_ = true;
        status.io_error = true;
    }
    // Cleared after a failure too, so the next job starts empty.
    job_.clear();
    return status;
}

}   // namespace host::shared
