// The spooler's printer with a fake spooler behind its calls: each way a job can fail to open or to
// be delivered, the status the port reports for it and at which byte, and the text that is kept
// when a job that printed something is not delivered.

#include "host/terminal/printing/cups_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/printing/cups_status.h"
#include "host/terminal/spooler/cups_library.h"

namespace {

using host::terminal::CupsLibrary;
using host::terminal::CupsPrinter;
using host::terminal::kNoAnswer;
using host::terminal::kOutOfPaper;
using host::terminal::kPrinterReady;
using host::terminal::kRefused;

// What the fake spooler does.
struct Faults {
    bool connects = true;
    bool has_destination = true;
    const char* reasons = "none";
    bool creates_job = true;
    int writes_before_break = -1;   // the writes it takes before the connection breaks; -1: all
    bool flush_fails = false;       // the text handed over cannot be pushed out
    bool answers_at_end = true;     // false: the connection breaks as the document ends
    ipp_status_t finish_answer = IPP_STATUS_OK;
};

// The fake spooler: its faults, and what it was given.
struct FakeSpooler {
    Faults faults;
    std::string received;
    int connections = 0;
    int closed = 0;
    int finished = 0;   // answers given at the document's end
    int answers_freed = 0;

    void start(const Faults& with) { *this = {with, {}, 0, 0, 0, 0}; }
};

FakeSpooler fake;
char connection_token;
char answer_token;
cups_option_t destination_options[] = {
    {const_cast<char*>("printer-state"), const_cast<char*>("3")},
    {const_cast<char*>("printer-state-reasons"), nullptr},
    {const_cast<char*>("printer-is-accepting-jobs"), const_cast<char*>("true")}};
cups_dest_t destination{const_cast<char*>("fake"), nullptr, 1, 3, destination_options};

http_t* connection() {
    return reinterpret_cast<http_t*>(&connection_token);
}

const CupsLibrary* fake_library() {
    static const CupsLibrary library{
        .server = [] { return "fake.sock"; },
        .ipp_port = [] { return 631; },
        .encryption = [] { return HTTP_ENCRYPTION_IF_REQUESTED; },
        .connect =
            [](const char*, int, http_addrlist_t*, int, http_encryption_t, int, int, int*) {
                if (!fake.faults.connects) return static_cast<http_t*>(nullptr);
                ++fake.connections;
                return connection();
            },
        .close = [](http_t* http) { fake.closed += http == connection(); },
        .get_named_dest =
            [](http_t*, const char*, const char*) {
                destination_options[1].value = const_cast<char*>(fake.faults.reasons);
                return fake.faults.has_destination ? &destination : nullptr;
            },
        .get_option =
            [](const char* name, int count, cups_option_t* options) {
                for (int i = 0; i < count; ++i)
                    if (std::string_view(options[i].name) == name)
                        return static_cast<const char*>(options[i].value);
                return static_cast<const char*>(nullptr);
            },
        .free_dests = [](int, cups_dest_t*) {},
        .create_job = [](http_t*, const char*, const char*, int,
                         cups_option_t*) { return fake.faults.creates_job ? 7 : 0; },
        .start_document = [](http_t*, const char*, int, const char*, const char*,
                             int) { return HTTP_STATUS_CONTINUE; },
        .write_request_data =
            [](http_t*, const char* bytes, std::size_t length) {
                if (fake.faults.writes_before_break == 0) return HTTP_STATUS_ERROR;
                if (fake.faults.writes_before_break > 0) --fake.faults.writes_before_break;
                fake.received.append(bytes, length);
                return HTTP_STATUS_CONTINUE;
            },
        .flush_write = [](http_t*) { return fake.faults.flush_fails ? -1 : 0; },
        .get_response =
            [](http_t*, const char* resource) {
                EXPECT_STREQ(resource, "/printers/fake");
                if (!fake.faults.answers_at_end) return static_cast<ipp_t*>(nullptr);
                ++fake.finished;
                return reinterpret_cast<ipp_t*>(&answer_token);
            },
        .status_code = [](ipp_t*) { return fake.faults.finish_answer; },
        .delete_ipp =
            [](ipp_t* answer) { fake.answers_freed += answer == reinterpret_cast<ipp_t*>(&answer_token); },
    };
    return &library;
}

const CupsLibrary* no_library() {
    return nullptr;
}

constexpr const char* kJob = "RISULTATI\r\nPOTENZA=12\r\nFINE\r\n";

struct Sent {
    std::size_t first_failure = std::string::npos;   // the index of the first byte that did not print
    machine::PrinterStatus failure;                  // what the port reported from there
};

Sent send_all(CupsPrinter& printer, std::string_view text) {
    Sent sent;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const machine::PrinterStatus status = printer.send(static_cast<std::uint8_t>(text[i]));
        if (!status.ready() && sent.first_failure == std::string::npos) {
            sent.first_failure = i;
            sent.failure = status;
        }
        if (sent.first_failure != std::string::npos) {
            EXPECT_EQ(status, sent.failure) << "at byte " << i;
        }
    }
    return sent;
}

TEST(CupsPrinter, EachFailureIsReportedWhereItHappensAndAnUndeliveredJobIsKept) {
    const std::string job = kJob;
    const std::size_t first_line_end = job.find('\n');
    const std::size_t second_line_end = job.find('\n', first_line_end + 1);
    struct Case {
        const char* what;
        Faults faults;
        std::size_t first_failure;   // npos: every byte printed
        machine::PrinterStatus failure;
        machine::PrinterStatus at_end;
        std::string delivered;
        std::string undelivered;
    };
    const Case cases[] = {
        {"delivered", {}, std::string::npos, {}, kPrinterReady, job, ""},
        {"no server", {.connects = false}, 0, kNoAnswer, kNoAnswer, "", ""},
        {"no default destination", {.has_destination = false}, 0, kNoAnswer, kNoAnswer, "", ""},
        {"out of paper", {.reasons = "media-empty-error"}, 0, kOutOfPaper, kOutOfPaper, "", ""},
        {"a faulty destination", {.reasons = "door-open-error"}, 0, kRefused, kRefused, "", ""},
        {"job refused", {.creates_job = false}, 0, kRefused, kRefused, "", ""},
        {"connection broken at the first line",
         {.writes_before_break = 0},
         first_line_end,
         kRefused,
         kRefused,
         "",
         job.substr(0, first_line_end + 1)},
        {"connection broken at the second line",
         {.writes_before_break = 1},
         second_line_end,
         kRefused,
         kRefused,
         job.substr(0, first_line_end + 1),
         job.substr(0, second_line_end + 1)},
        {"text that cannot be pushed out",
         {.flush_fails = true},
         first_line_end,
         kRefused,
         kRefused,
         job.substr(0, first_line_end + 1),
         job.substr(0, first_line_end + 1)},
        {"job not accepted at its end",
         {.finish_answer = IPP_STATUS_ERROR_INTERNAL},
         std::string::npos,
         {},
         kRefused,
         job,
         job},
        {"no answer at the job's end", {.answers_at_end = false}, std::string::npos, {}, kRefused, job, job},
        {"an answer that is no status at all",
         {.finish_answer = IPP_STATUS_CUPS_INVALID},
         std::string::npos,
         {},
         kRefused,
         job,
         job},
        {"accepted with a remark",
         {.finish_answer = IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED},
         std::string::npos,
         {},
         kPrinterReady,
         job,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.start(c.faults);
        CupsPrinter printer(fake_library);
        const Sent sent = send_all(printer, job);
        EXPECT_EQ(sent.first_failure, c.first_failure);
        EXPECT_EQ(sent.failure, c.failure);
        EXPECT_EQ(printer.end_job(), c.at_end);
        EXPECT_EQ(fake.received, c.delivered);
        EXPECT_EQ(printer.undelivered(), c.undelivered);
        EXPECT_EQ(fake.closed, fake.connections) << "every connection is closed at the job's end";
        EXPECT_EQ(fake.answers_freed, fake.finished);
    }
}

// A job that ends with a line still open sends that line at its end; a failure there is the job's.
TEST(CupsPrinter, AnOpenLineGoesOutAtTheJobsEnd) {
    fake.start({.writes_before_break = 1});
    CupsPrinter printer(fake_library);
    EXPECT_EQ(send_all(printer, "UNO\r\nDUE").first_failure, std::string::npos);
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_EQ(fake.finished, 0) << "a broken job is not completed";
    EXPECT_EQ(printer.undelivered(), "UNO\r\nDUE");
}

// After a failed job, a spooler that is back serves the next job as usual; the earlier job's text
// stays where the caller can save it.
TEST(CupsPrinter, AServerThatComesBackServesTheNextJob) {
    fake.start({.writes_before_break = 0});
    CupsPrinter printer(fake_library);
    send_all(printer, "PRIMA\r\n");
    EXPECT_EQ(printer.end_job(), kRefused);
    fake.faults.writes_before_break = -1;
    EXPECT_EQ(send_all(printer, kJob).first_failure, std::string::npos);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_EQ(fake.received, kJob);
    EXPECT_EQ(fake.finished, 1);
    EXPECT_EQ(fake.connections, 2);
    EXPECT_EQ(printer.undelivered(), "PRIMA\r\n");
}

// The printer's look-alikes reach the spooler as UTF-8, and so does the kept text.
TEST(CupsPrinter, TheKeptTextIsTheTextTheQueueWouldHaveHad) {
    fake.start({.finish_answer = IPP_STATUS_ERROR_INTERNAL});
    CupsPrinter printer(fake_library);
    send_all(printer, "\xB0\xC4\r\n");
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_EQ(printer.undelivered(), "░─\r\n");
    EXPECT_EQ(fake.received, printer.undelivered());
}

TEST(CupsPrinter, WithoutTheLibraryThePrinterDoesNotAnswer) {
    CupsPrinter printer(no_library);
    EXPECT_EQ(printer.send('A'), kNoAnswer);
    EXPECT_EQ(printer.end_job(), kNoAnswer);
    EXPECT_EQ(printer.undelivered(), "");
}

// A job with nothing printed is no job: nothing is opened or completed.
TEST(CupsPrinter, AnEmptyJobTouchesNoSpooler) {
    fake.start({});
    CupsPrinter printer(fake_library);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_EQ(fake.connections, 0);
    EXPECT_EQ(fake.finished, 0);
}

}   // namespace
