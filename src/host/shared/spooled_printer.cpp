/*
 * Collects a job's bytes as text and passes it on in chunks, to the printer or to the keeper. The
 * first send() opens the job and fixes the route; end_job() passes on the rest, closes and resets
 * the state for the next job. Throughout, sent_ marks how much of job_text_ has been handed over.
 */
#include "host/shared/spooled_printer.h"

namespace host::shared {

namespace {

constexpr std::size_t kFlushBytes = 4096;

}   // namespace

machine::PrinterStatus SpooledPrinter::send(std::uint8_t byte) {
    // Opening is tried once per job: a failure stays in failure_ and is returned for later bytes
    // until end_job() clears it.
    if (!job_open_ && !keeping_ && failure_.ready()) {
        const Opening opening = open_job();
        failure_ = opening.status;
        job_open_ = failure_.ready() && opening.on_printer;
        keeping_ = failure_.ready() && !opening.on_printer;
    }
    if (!failure_.ready()) return failure_;
    text_.feed(byte, job_text_);
    if (keeping_) {
        if (byte == '\n') keep_text();
        return {};
    }
    if (byte == '\n' || job_text_.size() - sent_ >= kFlushBytes) return flush();
    return {};
}

machine::PrinterStatus SpooledPrinter::flush() {
    if (sent_ == job_text_.size()) return failure_;
    failure_ = write(std::string_view(job_text_).substr(sent_));
    sent_ = job_text_.size();
    return failure_;
}

machine::PrinterStatus SpooledPrinter::end_job() {
    text_.finish(job_text_);
    machine::PrinterStatus status = failure_;
    if (keeping_) keep_text();
    if (job_open_ && status.ready()) status = flush();
    if (job_open_ && status.ready()) status = complete_job();
    close_job(job_open_ && !status.ready());
    // The whole job is kept, chunks already written included, because job_text_ is not trimmed as
    // it is sent.
    if (!status.ready() && !job_text_.empty()) undelivered_ += job_text_;
    job_open_ = false;
    keeping_ = false;
    job_text_.clear();
    sent_ = 0;
    failure_ = {};
    return status;
}

void SpooledPrinter::keep_text() {
    if (sent_ < job_text_.size()) keeper_.keep(std::string_view(job_text_).substr(sent_));
    sent_ = job_text_.size();
}

}   // namespace host::shared
