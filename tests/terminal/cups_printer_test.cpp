// The spooler's printer with a fake spooler behind its calls: each way a job can fail to open or to
// be delivered, the status the port reports for it and at which byte, and the text that is kept
// when a job that printed something is not delivered; no printer at all, whose printout is kept as
// it is printed; and a server that keeps the printer waiting, on a fake clock: the deadline of each
// call, the notice while it waits, the end request that stops a wait, the cancelling of the job.

#include "host/terminal/printing/cups_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/printing/cups_status.h"
#include "host/terminal/spooler/cups_library.h"

namespace {

using host::shared::PrintoutKeeper;
using host::terminal::CupsLibrary;
using host::terminal::CupsPrinter;
using host::terminal::kNoAnswer;
using host::terminal::kOutOfPaper;
using host::terminal::kPrinterReady;
using host::terminal::kRefused;
using host::terminal::PrinterWatch;
using host::terminal::ServerWait;
using namespace std::chrono_literals;

// Where the server keeps the printer waiting.
enum class Hang {
    Nowhere,
    AtTheDestination,
    AtCreateJob,
    AtTheWrite,
    AtTheQuestionAtTheEnd,
    AtTheEnd,
    AtTheCancel
};
constexpr int kSocket = 42;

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
    Hang hangs = Hang::Nowhere;
    bool stays_frozen = false;                     // every call after the one that hangs hangs too
    std::chrono::milliseconds answers_after{-1};   // how long it keeps the printer waiting; -1: for ever
};

// The fake spooler: its faults, and what it was given.
struct FakeSpooler {
    Faults faults;
    std::string received;
    int connections = 0;
    int closed = 0;
    int finished = 0;   // answers given at the document's end
    int answers_freed = 0;
    int cancelled_job = 0;
    int destination_questions = 0;
    int* connect_cancel = nullptr;
    http_timeout_cb_t on_wait = nullptr;
    void* on_wait_data = nullptr;

    void start(const Faults& with) {
        *this = FakeSpooler{};
        faults = with;
    }
};

FakeSpooler fake;
ServerWait::Time fake_now{std::chrono::seconds(1000)};

ServerWait::Time now() {
    return fake_now;
}

// A call of the fake server: where it hangs, the time passes a slice at a time and the printer's
// wait is asked whether to go on, as the library asks it. False: the printer gave up.
bool answered(Hang here) {
    const Hang hangs = fake.faults.hangs;
    if (hangs == Hang::Nowhere || here < hangs || (here != hangs && !fake.faults.stays_frozen)) return true;
    for (std::chrono::milliseconds waited{0};; waited += ServerWait::kSlice) {
        if (fake.faults.answers_after >= 0ms && waited >= fake.faults.answers_after) return true;
        fake_now += ServerWait::kSlice;
        if (fake.on_wait == nullptr || fake.on_wait(nullptr, fake.on_wait_data) == 0) return false;
    }
}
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
            [](const char*, int, http_addrlist_t*, int, http_encryption_t, int, int, int* cancel) {
                fake.connect_cancel = cancel;
                if (!fake.faults.connects) return static_cast<http_t*>(nullptr);
                ++fake.connections;
                return connection();
            },
        .close = [](http_t* http) { fake.closed += http == connection(); },
        .set_timeout =
            [](http_t*, double seconds, http_timeout_cb_t cb, void* data) {
                EXPECT_DOUBLE_EQ(seconds, 0.05);
                fake.on_wait = cb;
                fake.on_wait_data = data;
            },
        .get_fd = [](http_t*) { return kSocket; },
        .get_named_dest = [](http_t*, const char* name, const char*) -> cups_dest_t* {
            EXPECT_EQ(name, nullptr) << "the default destination";
            // Asked when the job opens, and again before its end.
            const bool at_the_end = fake.destination_questions++ % 2 == 1;
            if (!answered(at_the_end ? Hang::AtTheQuestionAtTheEnd : Hang::AtTheDestination)) return nullptr;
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
        .create_job =
            [](http_t*, const char*, const char*, int, cups_option_t*) {
                return fake.faults.creates_job && answered(Hang::AtCreateJob) ? 7 : 0;
            },
        .start_document = [](http_t*, const char*, int, const char*, const char*,
                             int) { return HTTP_STATUS_CONTINUE; },
        .write_request_data =
            [](http_t*, const char* bytes, std::size_t length) {
                if (fake.faults.writes_before_break == 0 || !answered(Hang::AtTheWrite))
                    return HTTP_STATUS_ERROR;
                if (fake.faults.writes_before_break > 0) --fake.faults.writes_before_break;
                fake.received.append(bytes, length);
                return HTTP_STATUS_CONTINUE;
            },
        .flush_write = [](http_t*) { return fake.faults.flush_fails ? -1 : 0; },
        .get_response =
            [](http_t*, const char* resource) {
                EXPECT_STREQ(resource, "/printers/fake");
                if (!fake.faults.answers_at_end || !answered(Hang::AtTheEnd))
                    return static_cast<ipp_t*>(nullptr);
                ++fake.finished;
                return reinterpret_cast<ipp_t*>(&answer_token);
            },
        .status_code = [](ipp_t*) { return fake.faults.finish_answer; },
        .delete_ipp =
            [](ipp_t* answer) { fake.answers_freed += answer == reinterpret_cast<ipp_t*>(&answer_token); },
        .cancel_job =
            [](http_t*, const char* name, int job, int) {
                EXPECT_STREQ(name, "fake");
                if (!answered(Hang::AtTheCancel)) return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
                fake.cancelled_job = job;
                return IPP_STATUS_OK;
            },
    };
    return &library;
}

const CupsLibrary* no_library() {
    return nullptr;
}

// The printout of a run with no printer, as it is handed over.
struct FakeKeeper final : PrintoutKeeper {
    std::vector<std::string> kept;
    void keep(std::string_view text) override { kept.emplace_back(text); }
};

// The program's side of a wait: when the end is requested, and what the user was told.
struct FakeWatch final : PrinterWatch {
    std::optional<ServerWait::Time> end_at;   // the end is requested from then on
    int end_flag_ = 0;
    std::vector<int> cuts;   // the sockets armed to be cut at the end, -1 when a call is over
    bool silent = false;
    std::optional<ServerWait::Time> told_at;   // when the user was first told the server is silent

    bool end_requested() override { return end_at && fake_now >= *end_at; }
    void server_silent(bool now_silent) override {
        if (now_silent && !told_at) told_at = fake_now;
        silent = now_silent;
    }
    int* end_flag() override { return &end_flag_; }
    void cut_on_end(int socket_fd) override { cuts.push_back(socket_fd); }
};

FakeKeeper unused_keeper;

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
        {"a server that does not answer about its destination",
         {.hangs = Hang::AtTheDestination},
         0,
         kNoAnswer,
         kNoAnswer,
         "",
         ""},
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
        CupsPrinter printer(fake_library, unused_keeper, now);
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
    CupsPrinter printer(fake_library, unused_keeper, now);
    EXPECT_EQ(send_all(printer, "UNO\r\nDUE").first_failure, std::string::npos);
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_EQ(fake.finished, 0) << "a broken job is not completed";
    EXPECT_EQ(printer.undelivered(), "UNO\r\nDUE");
}

// After a failed job, a spooler that is back serves the next job as usual; the earlier job's text
// stays where the caller can save it.
TEST(CupsPrinter, AServerThatComesBackServesTheNextJob) {
    fake.start({.writes_before_break = 0});
    CupsPrinter printer(fake_library, unused_keeper, now);
    send_all(printer, "PRIMA\r\n");
    EXPECT_EQ(printer.end_job(), kRefused);
    fake.faults.writes_before_break = -1;
    EXPECT_EQ(send_all(printer, kJob).first_failure, std::string::npos);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_EQ(fake.received, kJob);
    EXPECT_EQ(fake.finished, 1);
    EXPECT_EQ(fake.connections, 3) << "the second job's question before its end has a connection of its own";
    EXPECT_EQ(printer.undelivered(), "PRIMA\r\n");
}

// The printer's look-alikes reach the spooler as UTF-8, and so does the kept text.
TEST(CupsPrinter, TheKeptTextIsTheTextTheQueueWouldHaveHad) {
    fake.start({.finish_answer = IPP_STATUS_ERROR_INTERNAL});
    CupsPrinter printer(fake_library, unused_keeper, now);
    send_all(printer, "\xB0\xC4\r\n");
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_EQ(printer.undelivered(), "░─\r\n");
    EXPECT_EQ(fake.received, printer.undelivered());
}

// No printer at all: every byte prints, and the printout goes to the keeper from its first line,
// each line as it is printed, the open line at the job's end; the next job looks for a printer again.
TEST(CupsPrinter, WithNoPrinterAtAllThePrintoutIsKeptAsItIsPrinted) {
    const struct {
        const char* what;
        Faults faults;
        CupsPrinter::LibraryLoader library;
    } cases[] = {
        {"no library", {}, no_library},
        {"no server", {.connects = false}, fake_library},
        {"no default destination", {.has_destination = false}, fake_library},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.start(c.faults);
        FakeKeeper keeper;
        CupsPrinter printer(c.library, keeper, now);
        EXPECT_EQ(send_all(printer, "UNO\r\n").first_failure, std::string::npos);
        EXPECT_EQ(keeper.kept, (std::vector<std::string>{"UNO\r\n"})) << "the first line, as soon as it ends";
        EXPECT_EQ(send_all(printer, "DUE\r\nTRE").first_failure, std::string::npos);
        EXPECT_EQ(printer.end_job(), kPrinterReady);
        EXPECT_EQ(keeper.kept, (std::vector<std::string>{"UNO\r\n", "DUE\r\n", "TRE"}));
        EXPECT_EQ(printer.undelivered(), "");
        EXPECT_EQ(fake.closed, fake.connections);
    }

    fake.start({.has_destination = false});
    FakeKeeper keeper;
    CupsPrinter printer(fake_library, keeper, now);
    send_all(printer, "PRIMA\r\n");
    printer.end_job();
    fake.faults.has_destination = true;
    send_all(printer, kJob);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_EQ(fake.received, kJob) << "a printer that is there now prints the next job";
    EXPECT_EQ(keeper.kept, (std::vector<std::string>{"PRIMA\r\n"}));
}

// How long the printer waited in the fake time, for a call made in `call`.
template <typename Call>
std::chrono::milliseconds waited(Call call) {
    const ServerWait::Time start = fake_now;
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(fake_now - start);
}

// A server that stops answering: each call waits until its deadline and no longer; the user is told
// after a while, until the call is given up; a job open on the server is cancelled there with a
// short last word, and its text is kept with the remark that the server may still print it.
TEST(CupsPrinter, AServerThatDoesNotAnswerIsGivenUpAtTheDeadline) {
    const struct {
        const char* what;
        Faults faults;
        machine::PrinterStatus at_line, at_end;
        int cancelled;   // the job asked to be cancelled
    } cases[] = {
        {"about its destination",
         {.hangs = Hang::AtTheDestination, .stays_frozen = true},
         kNoAnswer,
         kNoAnswer,
         0},
        {"as the job is created",
         {.hangs = Hang::AtCreateJob, .stays_frozen = true},
         kNoAnswer,
         kNoAnswer,
         0},
        {"at a line", {.hangs = Hang::AtTheWrite}, kRefused, kRefused, 7},
        {"at the question before the job's end",
         {.hangs = Hang::AtTheQuestionAtTheEnd},
         kPrinterReady,
         kRefused,
         7},
        {"at the question before the job's end, and to the cancelling too",
         {.hangs = Hang::AtTheQuestionAtTheEnd, .stays_frozen = true},
         kPrinterReady,
         kRefused,
         0},
        {"at the job's end", {.hangs = Hang::AtTheEnd}, kPrinterReady, kRefused, 7},
        {"at the job's end, and to the cancelling too",
         {.hangs = Hang::AtTheEnd, .stays_frozen = true},
         kPrinterReady,
         kRefused,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.start(c.faults);
        FakeWatch watch;
        FakeKeeper keeper;
        CupsPrinter printer(fake_library, keeper, now);
        printer.watch(watch);
        machine::PrinterStatus at_line;
        const ServerWait::Time start = fake_now;
        const auto line_wait = waited([&] { at_line = send_all(printer, "UNO\r\n").failure; });
        EXPECT_EQ(at_line, c.at_line);
        machine::PrinterStatus at_end;
        const auto end_wait = waited([&] { at_end = printer.end_job(); });
        EXPECT_EQ(at_end, c.at_end);
        const auto wait = std::max(line_wait, end_wait);
        EXPECT_GE(wait, ServerWait::kDeadline);
        EXPECT_LE(wait, ServerWait::kDeadline + 200ms + ServerWait::kSlice)
            << "the deadline, and the short word of the cancelling";
        ASSERT_TRUE(watch.told_at.has_value());
        EXPECT_GE(*watch.told_at - start, ServerWait::kNoticeAfter);
        EXPECT_LE(*watch.told_at - start, ServerWait::kNoticeAfter + ServerWait::kSlice);
        EXPECT_FALSE(watch.silent) << "the notice is over with the call";
        EXPECT_EQ(fake.cancelled_job, c.cancelled);
        EXPECT_EQ(printer.server_silent(), c.at_line == kRefused || c.at_end == kRefused);
        EXPECT_EQ(printer.undelivered(), c.at_line == kNoAnswer ? "" : "UNO\r\n");
        EXPECT_EQ(fake.closed, fake.connections);
        EXPECT_TRUE(keeper.kept.empty()) << "a server that is there is a printer";
        if (c.faults.hangs == Hang::AtTheQuestionAtTheEnd) {
            EXPECT_EQ(fake.finished, 0) << "a server that did not answer is not given the document's end";
        }
    }
}

// A slow server that answers within the deadline prints as usual; the user is told while it is slow.
TEST(CupsPrinter, ASlowServerThatAnswersPrintsAsUsual) {
    fake.start({.hangs = Hang::AtTheEnd, .answers_after = 3s});
    FakeWatch watch;
    CupsPrinter printer(fake_library, unused_keeper, now);
    printer.watch(watch);
    send_all(printer, kJob);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_TRUE(watch.told_at.has_value());
    EXPECT_FALSE(watch.silent);
    EXPECT_FALSE(printer.server_silent());
    EXPECT_EQ(printer.undelivered(), "");
    EXPECT_EQ(fake.cancelled_job, 0);
}

// The end of the program requested while the server keeps the printer waiting stops the wait
// within one slice, whatever the deadline; the job is still cancelled with the short last word,
// which the end does not cut, and its text kept.
TEST(CupsPrinter, TheEndRequestedStopsAWaitAtOnce) {
    for (const Hang hang : {Hang::AtTheWrite, Hang::AtTheEnd}) {
        SCOPED_TRACE(static_cast<int>(hang));
        fake.start({.hangs = hang, .stays_frozen = true});
        FakeWatch watch;
        CupsPrinter printer(fake_library, unused_keeper, now);
        printer.watch(watch);
        watch.end_at = fake_now + 2s;
        const auto wait = waited([&] {
            send_all(printer, "UNO\r\n");
            EXPECT_EQ(printer.end_job(), kRefused);
        });
        EXPECT_LE(wait, 2s + ServerWait::kSlice + 150ms + 2 * ServerWait::kSlice);
        EXPECT_TRUE(printer.server_silent());
        EXPECT_EQ(printer.undelivered(), "UNO\r\n");
        EXPECT_EQ(fake.cancelled_job, 0) << "the end does not wait for the cancelling's word";
    }
    fake.start({});
    FakeWatch watch;
    CupsPrinter printer(fake_library, unused_keeper, now);
    printer.watch(watch);
    send_all(printer, "A\r\n");
    EXPECT_EQ(fake.connect_cancel, &watch.end_flag_) << "a connection waits with the end request in view";
    printer.end_job();
    ASSERT_NE(std::count(watch.cuts.begin(), watch.cuts.end(), kSocket), 0);
    for (std::size_t i = 0; i < watch.cuts.size(); ++i) {
        if (watch.cuts[i] != kSocket) continue;
        ASSERT_LT(i + 1, watch.cuts.size());
        EXPECT_EQ(watch.cuts[i + 1], -1) << "each call's socket is armed, and disarmed after it";
    }
}

// A job with nothing printed is no job: nothing is opened or completed.
TEST(CupsPrinter, AnEmptyJobTouchesNoSpooler) {
    fake.start({});
    CupsPrinter printer(fake_library, unused_keeper, now);
    EXPECT_EQ(printer.end_job(), kPrinterReady);
    EXPECT_EQ(fake.connections, 0);
    EXPECT_EQ(fake.finished, 0);
}

}   // namespace
