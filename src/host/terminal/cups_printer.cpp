#include "host/terminal/cups_printer.h"

#include "host/terminal/cups_library.h"
#include "host/terminal/cups_status.h"
#include "host/view/printed_text.h"

namespace host::terminal {

namespace {

constexpr std::size_t kFlushBytes = 4096;
// The last word to a server that did not answer, the cancelling of the job it holds: short, so
// that a program told to end still ends at once.
constexpr std::chrono::milliseconds kCancelDeadline{150};
constexpr double kSliceSeconds = std::chrono::duration<double>(ServerWait::kSlice).count();

}   // namespace

CupsPrinter::~CupsPrinter() {
    end_job();
}

machine::PrinterStatus CupsPrinter::send(std::uint8_t byte) {
    if (!job_open_ && !keeping_ && failure_.ready()) failure_ = open_job();
    if (!failure_.ready()) return failure_;
    text_.feed(byte, job_text_);
    if (keeping_) {
        if (byte == '\n') keep_text();
        return kPrinterReady;
    }
    if (byte == '\n' || job_text_.size() - sent_ >= kFlushBytes) return flush();
    return kPrinterReady;
}

machine::PrinterStatus CupsPrinter::open_job() {
    if (cups_ == nullptr) cups_ = load_();
    const machine::PrinterStatus status = cups_ == nullptr ? kPrinterReady : open_on_server();
    // No printer at all: the printout is kept.
    if (status.ready() && !job_open_) keeping_ = true;
    return status;
}

machine::PrinterStatus CupsPrinter::open_on_server() {
    begin_call();
    const int connect_ms = static_cast<int>(wait_.left(now_()).count());
    http_ = cups_->connect(cups_->server(), cups_->ipp_port(), nullptr, AF_UNSPEC, cups_->encryption(), 1,
                           connect_ms, watch_ != nullptr ? watch_->end_flag() : nullptr);
    if (http_ == nullptr) {
        // Refused at once: there is no server. Not connected by the deadline: it does not answer.
        const bool answered =
            wait_.left(now_()).count() > 0 && !(watch_ != nullptr && watch_->end_requested());
        end_call();
        return answered ? kPrinterReady : kNoAnswer;
    }
    cups_->set_timeout(http_, kSliceSeconds, &CupsPrinter::on_wait, this);
    // "No default destination" and "no answer" look alike to cupsGetNamedDest: the wait tells.
    cups_dest_t* destination = cups_->get_named_dest(http_, nullptr, nullptr);
    end_call();
    if (destination == nullptr) {
        close_connection();
        return unanswered() ? kNoAnswer : kPrinterReady;
    }
    destination_ = destination->name;
    const auto option = [&](const char* name) {
        const char* value = cups_->get_option(name, destination->num_options, destination->options);
        return value == nullptr ? std::string_view{} : std::string_view{value};
    };
    const machine::PrinterStatus status = destination_status(
        {option("printer-state"), option("printer-state-reasons"), option("printer-is-accepting-jobs")});
    if (option("printer-is-accepting-jobs") == "false") refusing_queue_ = destination_;
    cups_->free_dests(1, destination);
    if (!status.ready()) {
        close_connection();
        return status;
    }
    begin_call();
    job_id_ = cups_->create_job(http_, destination_.c_str(), "orvanto", 0, nullptr);
    const bool started =
        job_id_ != 0 && cups_->start_document(http_, destination_.c_str(), job_id_, "orvanto",
                                              CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
    end_call();
    if (!started) {
        if (unanswered()) {
            server_silent_ = job_id_ != 0;
            cancel_on_server();
            return kNoAnswer;
        }
        close_connection();
        job_id_ = 0;
        return kRefused;
    }
    job_open_ = true;
    return kPrinterReady;
}

machine::PrinterStatus CupsPrinter::flush() {
    if (sent_ == job_text_.size()) return kPrinterReady;
    // The library would hold the text back until it has a buffer full: it is pushed out at once,
    // so that the spooler has each line as it is printed and a broken connection shows there.
    begin_call();
    const bool sent = cups_->write_request_data(http_, job_text_.data() + sent_, job_text_.size() - sent_) ==
                          HTTP_STATUS_CONTINUE &&
                      cups_->flush_write(http_) >= 0;
    end_call();
    sent_ = job_text_.size();
    if (!sent) return unanswered() ? give_up() : failure_ = kRefused;   // or the connection broke
    return failure_;
}

machine::PrinterStatus CupsPrinter::complete_job() {
    if (!flush().ready()) return failure_;
    // The end of the document, and the spooler's answer with the job's fate: only an accepted job
    // (a successful status, 0x0000 to 0x00FF) is delivered. No answer at all (the connection broke
    // as the document ended) is no delivery either: the library's own end of the document would
    // then report the last status it had, a success.
    const std::string resource = "/printers/" + destination_;
    begin_call();
    ipp_t* answer = cups_->get_response(http_, resource.c_str());
    end_call();
    if (answer == nullptr) return unanswered() ? give_up() : failure_ = kRefused;
    const int status = cups_->status_code(answer);
    cups_->delete_ipp(answer);
    if (status < IPP_STATUS_OK || status > 0x00FF) failure_ = kRefused;
    return failure_;
}

machine::PrinterStatus CupsPrinter::give_up() {
    server_silent_ = true;
    cancel_on_server();
    return failure_ = kRefused;
}

void CupsPrinter::cancel_on_server() {
    // The job's connection is dropped; the cancelling is asked on a connection of its own, which a
    // server that only sleeps finds when it wakes.
    close_connection();
    if (job_id_ == 0) return;
    begin_call(kCancelDeadline, false);
    http_ = cups_->connect(cups_->server(), cups_->ipp_port(), nullptr, AF_UNSPEC, cups_->encryption(), 1,
                           static_cast<int>(kCancelDeadline.count()), nullptr);
    if (http_ != nullptr) {
        cups_->set_timeout(http_, kSliceSeconds, &CupsPrinter::on_wait, this);
        cups_->cancel_job(http_, destination_.c_str(), job_id_, 0);
    }
    end_call();
    close_connection();
    job_id_ = 0;
    job_open_ = false;
}

machine::PrinterStatus CupsPrinter::end_job() {
    text_.finish(job_text_);
    machine::PrinterStatus status = failure_;
    if (keeping_) keep_text();
    if (job_open_ && status.ready()) status = complete_job();
    if (!status.ready() && !job_text_.empty()) undelivered_ += job_text_;
    job_open_ = false;
    keeping_ = false;
    job_id_ = 0;
    close_connection();
    job_text_.clear();
    sent_ = 0;
    failure_ = kPrinterReady;
    return status;
}

void CupsPrinter::keep_text() {
    if (sent_ < job_text_.size()) keeper_.keep(std::string_view(job_text_).substr(sent_));
    sent_ = job_text_.size();
}

void CupsPrinter::close_connection() {
    if (http_ != nullptr) cups_->close(http_);
    http_ = nullptr;
}

void CupsPrinter::begin_call(std::chrono::milliseconds deadline, bool stoppable) {
    verdict_ = ServerWait::Verdict::Wait;
    wait_.begin(now_(), deadline, stoppable);
}

void CupsPrinter::end_call() {
    wait_.end();
    if (watch_ != nullptr) watch_->server_silent(false);
}

int CupsPrinter::on_wait(http_t*, void* printer) {
    return static_cast<CupsPrinter*>(printer)->keep_waiting() ? 1 : 0;
}

bool CupsPrinter::keep_waiting() {
    const ServerWait::Time now = now_();
    verdict_ = wait_.check(now, watch_ != nullptr && watch_->end_requested());
    if (watch_ != nullptr)
        watch_->server_silent(verdict_ == ServerWait::Verdict::Wait && wait_.silent_for_long(now));
    return verdict_ == ServerWait::Verdict::Wait;
}

}   // namespace host::terminal
