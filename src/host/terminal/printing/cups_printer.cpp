#include "host/terminal/printing/cups_printer.h"

#include "host/terminal/printing/cups_status.h"
#include "host/terminal/spooler/cups_library.h"
#include "host/view/printed_text.h"

namespace host::terminal {

namespace {

constexpr int kConnectTimeoutMs = 10'000;
constexpr std::size_t kFlushBytes = 4096;

}   // namespace

CupsPrinter::~CupsPrinter() {
    end_job();
}

machine::PrinterStatus CupsPrinter::send(std::uint8_t byte) {
    if (!job_open_ && failure_.ready()) failure_ = open_job();
    if (!failure_.ready()) return failure_;
    text_.feed(byte, job_text_);
    if (byte == '\n' || job_text_.size() - sent_ >= kFlushBytes) return flush();
    return kPrinterReady;
}

machine::PrinterStatus CupsPrinter::open_job() {
    // A system without the spooler's library has no printer to answer.
    if (cups_ == nullptr) cups_ = load_();
    if (cups_ == nullptr) return kNoAnswer;
    // "No default destination" and "no server" look alike to cupsGetNamedDest; both mean the
    // printer does not answer.
    http_ = cups_->connect(cups_->server(), cups_->ipp_port(), nullptr, AF_UNSPEC, cups_->encryption(), 1,
                           kConnectTimeoutMs, nullptr);
    if (http_ == nullptr) return kNoAnswer;
    cups_dest_t* destination = cups_->get_named_dest(http_, nullptr, nullptr);
    if (destination == nullptr) {
        close_connection();
        return kNoAnswer;
    }
    destination_ = destination->name;
    const auto option = [&](const char* name) {
        const char* value = cups_->get_option(name, destination->num_options, destination->options);
        return value == nullptr ? std::string_view{} : std::string_view{value};
    };
    const machine::PrinterStatus status = destination_status(
        {option("printer-state"), option("printer-state-reasons"), option("printer-is-accepting-jobs")});
    cups_->free_dests(1, destination);
    if (!status.ready()) {
        close_connection();
        return status;
    }
    const int job = cups_->create_job(http_, destination_.c_str(), "orvanto", 0, nullptr);
    if (job == 0 || cups_->start_document(http_, destination_.c_str(), job, "orvanto", CUPS_FORMAT_TEXT, 1) !=
                        HTTP_STATUS_CONTINUE) {
        close_connection();
        return kRefused;
    }
    job_open_ = true;
    return kPrinterReady;
}

machine::PrinterStatus CupsPrinter::flush() {
    if (sent_ == job_text_.size()) return kPrinterReady;
    // The library would hold the text back until it has a buffer full: it is pushed out at once,
    // so that the spooler has each line as it is printed and a broken connection shows there.
    const bool sent = cups_->write_request_data(http_, job_text_.data() + sent_, job_text_.size() - sent_) ==
                          HTTP_STATUS_CONTINUE &&
                      cups_->flush_write(http_) >= 0;
    sent_ = job_text_.size();
    if (!sent) failure_ = kRefused;   // the connection broke
    return failure_;
}

machine::PrinterStatus CupsPrinter::complete_job() {
    if (!flush().ready()) return failure_;
    // The end of the document, and the spooler's answer with the job's fate: only an accepted job
    // (a successful status, 0x0000 to 0x00FF) is delivered. No answer at all (the connection broke
    // as the document ended) is no delivery either: the library's own end of the document would
    // then report the last status it had, a success.
    const std::string resource = "/printers/" + destination_;
    ipp_t* answer = cups_->get_response(http_, resource.c_str());
    if (answer == nullptr) return failure_ = kRefused;
    const int status = cups_->status_code(answer);
    cups_->delete_ipp(answer);
    if (status < IPP_STATUS_OK || status > 0x00FF) failure_ = kRefused;
    return failure_;
}

machine::PrinterStatus CupsPrinter::end_job() {
    text_.finish(job_text_);
    machine::PrinterStatus status = failure_;
    if (job_open_ && status.ready()) status = complete_job();
    if (!status.ready() && !job_text_.empty()) undelivered_ = std::move(job_text_);
    job_open_ = false;
    close_connection();
    job_text_.clear();
    sent_ = 0;
    failure_ = kPrinterReady;
    return status;
}

void CupsPrinter::close_connection() {
    if (http_ != nullptr) cups_->close(http_);
    http_ = nullptr;
}

}   // namespace host::terminal
