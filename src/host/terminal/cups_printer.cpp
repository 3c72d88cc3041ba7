#include "host/terminal/cups_printer.h"

#include "host/terminal/cups_library.h"
#include "host/terminal/cups_status.h"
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
    text_.feed(byte, pending_);
    if (byte == '\n' || pending_.size() >= kFlushBytes) return flush();
    return kPrinterReady;
}

machine::PrinterStatus CupsPrinter::open_job() {
    // A system without the spooler's library has no printer to answer.
    cups_ = cups_library();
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
    if (pending_.empty()) return kPrinterReady;
    const http_status_t status = cups_->write_request_data(http_, pending_.data(), pending_.size());
    pending_.clear();
    if (status != HTTP_STATUS_CONTINUE) failure_ = kRefused;   // the connection broke
    return failure_;
}

void CupsPrinter::end_job() {
    text_.finish(pending_);
    if (job_open_) {
        if (flush().ready()) cups_->finish_document(http_, destination_.c_str());
        job_open_ = false;
    }
    close_connection();
    pending_.clear();
    failure_ = kPrinterReady;
}

void CupsPrinter::close_connection() {
    if (http_ != nullptr) cups_->close(http_);
    http_ = nullptr;
}

}   // namespace host::terminal
