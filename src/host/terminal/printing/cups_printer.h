#pragma once
// Printer port 1 as a job on the spooler's default destination, sent as UTF-8 plain text a line at a
// time and kept until the spooler has accepted it (host/shared/spooled_printer.h). Every failure
// becomes one of the port's three statuses (see cups_status.h), which the program reports and ends
// on. A failure to deliver the job's bytes (a write that fails, a connection that breaks, a job the
// spooler does not accept at its end, a server that stops answering while the job is open) is an
// input/output error; a server that does not answer before the job is open is a printer that does
// not answer.
//
// No call waits for the server longer than its deadline, and the end of the program stops any wait
// at once (server_wait.h), its socket cut. A job given up so is cancelled on the server as far as
// a last short word to it can still do so; and the document's end is given only to a server that
// has just answered, so that a server that wakes later has no complete job to print.
//
// No printer at all (no spooler's library, no server, no default destination) is no fault: the
// job's text goes to the keeper of the printout.

#include <chrono>
#include <string>
#include <string_view>

#include "host/shared/spooled_printer.h"
#include "host/terminal/printing/server_wait.h"

using http_t = struct _http_s;   // NOLINT(bugprone-reserved-identifier): the library's name

namespace host::terminal {

struct CupsLibrary;

class CupsPrinter final : public shared::SpooledPrinter {
public:
    // `load` gives the spooler's calls when the first job opens (nullptr: no library); `now` is
    // the time the waits are measured in.
    using LibraryLoader = const CupsLibrary* (*)();
    using Now = ServerWait::Time (*)();
    CupsPrinter(LibraryLoader load, shared::PrintoutKeeper& keeper, Now now = &std::chrono::steady_clock::now)
        : SpooledPrinter(keeper), load_(load), now_(now) {}
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    // Who is asked while a call to the server waits; none: waits end only at their deadline.
    void watch(PrinterWatch& watch) { watch_ = &watch; }

    // A job was given up because the server did not answer: it may still print it.
    bool server_silent() const { return server_silent_; }
    // The destination whose queue refused a job (not accepting jobs); empty when none did.
    const std::string& refusing_queue() const { return refusing_queue_; }

private:
    Opening open_job() override;
    machine::PrinterStatus write(std::string_view text) override;
    machine::PrinterStatus complete_job() override;
    void close_job(bool undone) override;
    // A connection to the server, whose calls wait as the printer's waits do; none when refused
    // (no server) or not made in time (unanswered()).
    http_t* connect(std::chrono::milliseconds deadline = ServerWait::kDeadline, bool stoppable = true);
    Opening open_on_server();
    // Whether the server answers a question about the destination now.
    bool server_answers();
    // The server did not answer the call that ended (or the end cut it short): the job is given up.
    machine::PrinterStatus give_up();
    void close_connection();

    // A call on `http` (none: the connecting) begins; the end of the program cuts its socket.
    void begin_call(http_t* http, std::chrono::milliseconds deadline = ServerWait::kDeadline,
                    bool stoppable = true);
    void end_call();
    bool unanswered() const { return verdict_ != ServerWait::Verdict::Wait; }
    bool stopped() const;
    static int on_wait(http_t* http, void* printer);
    bool keep_waiting();

    LibraryLoader load_;
    Now now_;
    PrinterWatch* watch_ = nullptr;
    const CupsLibrary* cups_ = nullptr;   // loaded by the first job
    http_t* http_ = nullptr;
    std::string destination_;
    int job_id_ = 0;
    ServerWait wait_;
    ServerWait::Verdict verdict_ = ServerWait::Verdict::Wait;   // of the last call
    bool server_silent_ = false;
    std::string refusing_queue_;
};

}   // namespace host::terminal
