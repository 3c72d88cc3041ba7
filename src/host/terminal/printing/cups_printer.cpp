#include "host/terminal/printing/cups_printer.h"

#include "host/terminal/printing/cups_status.h"
#include "host/terminal/spooler/cups_library.h"

namespace host::terminal {

namespace {

// The last word to a server that did not answer, the cancelling of the job it holds: short.
constexpr std::chrono::milliseconds kCancelDeadline{150};
constexpr double kSliceSeconds = std::chrono::duration<double>(ServerWait::kSlice).count();

}   // namespace

CupsPrinter::~CupsPrinter() {
    end_job();
}

CupsPrinter::Opening CupsPrinter::open_job() {
    if (cups_ == nullptr) cups_ = load_();
    // No library: no printer at all.
    return cups_ == nullptr ? Opening{kPrinterReady} : open_on_server();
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

CupsPrinter::Opening CupsPrinter::open_on_server() {
    http_ = connect();
    if (http_ == nullptr) return {unanswered() ? kNoAnswer : kPrinterReady};
    // "No default destination" and "no answer" look alike to cupsGetNamedDest: the wait tells.
    begin_call(http_);
    cups_dest_t* destination = cups_->get_named_dest(http_, nullptr, nullptr);
    end_call();
    if (destination == nullptr) {
        close_connection();
        return {unanswered() ? kNoAnswer : kPrinterReady};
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
        return {status};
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
            return {kNoAnswer};
        }
        close_connection();
        job_id_ = 0;
        return {kRefused};
    }
    return {kPrinterReady, true};
}

machine::PrinterStatus CupsPrinter::write(std::string_view text) {
    // The library would hold the text back until it has a buffer full: it is pushed out at once,
    // so that the spooler has each line as it is printed and a broken connection shows there.
    begin_call(http_);
    const bool sent = cups_->write_request_data(http_, text.data(), text.size()) == HTTP_STATUS_CONTINUE &&
                      cups_->flush_write(http_) >= 0;
    end_call();
    if (!sent) return unanswered() ? give_up() : kRefused;   // or the connection broke
    return kPrinterReady;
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
    // A server that does not answer now is not given the document's end: waking later, it would
    // print a job the program has given up and saved. It is asked first, on a connection of its own.
    if (!server_answers()) {
        if (unanswered()) return give_up();
        close_connection();   // it went away
        return kRefused;
    }
    // The end of the document, and the spooler's answer with the job's fate: only an accepted job
    // (a successful status, 0x0000 to 0x00FF) is delivered. No answer at all (the connection broke
    // as the document ended) is no delivery either: the library's own end of the document would
    // then report the last status it had, a success.
    const std::string resource = "/printers/" + destination_;
    begin_call(http_);
    ipp_t* answer = cups_->get_response(http_, resource.c_str());
    end_call();
    if (answer == nullptr) return unanswered() ? give_up() : kRefused;
    const int status = cups_->status_code(answer);
    cups_->delete_ipp(answer);
    return status < IPP_STATUS_OK || status > 0x00FF ? kRefused : kPrinterReady;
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
    return kRefused;
}

void CupsPrinter::close_job(bool) {
    // A job given up is already cancelled as far as it can be (give_up()).
    job_id_ = 0;
    close_connection();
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
