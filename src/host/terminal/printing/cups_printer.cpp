#include "host/terminal/printing/cups_printer.h"

#include "host/terminal/printing/cups_status.h"
#include "host/terminal/spooler/cups_library.h"
#include "host/view/printed_text.h"

namespace host::terminal {

namespace {

constexpr std::size_t kFlushBytes = 4096;
// The last word to a server that did not answer, the cancelling of the job it holds: short.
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

http_t* CupsPrinter::connect(std::chrono::milliseconds deadline, bool stoppable) {
    begin_call(nullptr, deadline, stoppable);
    http_t* http = cups_->connect(cups_->server(), cups_->ipp_port(), nullptr, AF_UNSPEC, cups_->encryption(),
                                  1, static_cast<int>(deadline.count()),
                                  stoppable && watch_ != nullptr ? watch_->end_flag() : nullptr);
    // Refused at once: there is no server. Not connected by the deadline, or the end asked
    // meanwhile: it did not answer.
    if (http == nullptr && (wait_.left(now_()).count() == 0 || stopped()))
        verdict_ = ServerWait::Verdict::NoAnswer;
    end_call();
    if (http != nullptr) cups_->set_timeout(http, kSliceSeconds, &CupsPrinter::on_wait, this);
    return http;
}

machine::PrinterStatus CupsPrinter::open_on_server() {
    http_ = connect();
    if (http_ == nullptr) return unanswered() ? kNoAnswer : kPrinterReady;
    // "No default destination" and "no answer" look alike to cupsGetNamedDest: the wait tells.
    begin_call(http_);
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
    begin_call(http_);
    job_id_ = cups_->create_job(http_, destination_.c_str(), "orvanto", 0, nullptr);
    const bool started =
        job_id_ != 0 && cups_->start_document(http_, destination_.c_str(), job_id_, "orvanto",
                                              CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
    end_call();
    if (!started) {
        if (unanswered()) {
            if (job_id_ != 0) give_up();
            close_connection();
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
    begin_call(http_);
    const bool sent = cups_->write_request_data(http_, job_text_.data() + sent_, job_text_.size() - sent_) ==
                          HTTP_STATUS_CONTINUE &&
                      cups_->flush_write(http_) >= 0;
    end_call();
    sent_ = job_text_.size();
    if (!sent) return unanswered() ? give_up() : failure_ = kRefused;   // or the connection broke
    return failure_;
}

bool CupsPrinter::server_answers() {
    http_t* probe = connect();
    if (probe == nullptr) return false;
    // The default destination, as when the job opened: the library asked for a named one that the
    // server does not answer for would look for it on the network, with waits of its own.
    begin_call(probe);
    cups_dest_t* destination = cups_->get_named_dest(probe, nullptr, nullptr);
    end_call();
    cups_->close(probe);
    if (destination == nullptr) return false;
    cups_->free_dests(1, destination);
    return true;
}

machine::PrinterStatus CupsPrinter::complete_job() {
    if (!flush().ready()) return failure_;
    // A server that does not answer now is not given the document's end: waking later, it would
    // print a job the program has given up and saved. It is asked first, on a connection of its own.
    if (!server_answers()) {
        if (unanswered()) return give_up();
        close_connection();   // it went away
        return failure_ = kRefused;
    }
    // The end of the document, and the spooler's answer with the job's fate: only an accepted job
    // (a successful status, 0x0000 to 0x00FF) is delivered. No answer at all (the connection broke
    // as the document ended) is no delivery either: the library's own end of the document would
    // then report the last status it had, a success.
    const std::string resource = "/printers/" + destination_;
    begin_call(http_);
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
    // The job's connection is dropped in the middle of its document. A server that only sleeps is
    // asked to cancel the job, on a connection of its own, which it finds when it wakes; the end of
    // the program does not wait for that word, which the library may take a second to say.
    close_connection();
    if (job_id_ != 0 && verdict_ == ServerWait::Verdict::NoAnswer) {
        http_ = connect(kCancelDeadline, false);
        if (http_ != nullptr) {
            begin_call(http_, kCancelDeadline, false);
            cups_->cancel_job(http_, destination_.c_str(), job_id_, 0);
            end_call();
        }
        close_connection();
    }
    job_id_ = 0;
    job_open_ = false;
    return failure_ = kRefused;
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

void CupsPrinter::begin_call(http_t* http, std::chrono::milliseconds deadline, bool stoppable) {
    verdict_ = ServerWait::Verdict::Wait;
    wait_.begin(now_(), deadline, stoppable);
    if (http != nullptr && stoppable && watch_ != nullptr) watch_->cut_on_end(cups_->get_fd(http));
}

void CupsPrinter::end_call() {
    // A call that the end cut short did not get the server's answer.
    if (stopped()) verdict_ = ServerWait::Verdict::Stopped;
    wait_.end();
    if (watch_ != nullptr) {
        watch_->cut_on_end(-1);
        watch_->server_silent(false);
    }
}

bool CupsPrinter::stopped() const {
    return wait_.stoppable() && watch_ != nullptr && watch_->end_requested();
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
