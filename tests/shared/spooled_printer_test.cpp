// A printer's job on a print system, with a fake print system behind the hooks: when the text goes
// out (each line, a long line in parts, the rest at the job's end), the printout of a run with no
// printer at the keeper a line at a time, and a job that fails to open or to be delivered: the
// status at that byte and after it, the job let go on the print system, its whole text kept
// undelivered, and the next job as fresh as the first.

#include "host/shared/spooled_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using machine::PrinterStatus;

constexpr PrinterStatus kReady{};
constexpr PrinterStatus kTimeOut{false, false, true};
constexpr PrinterStatus kIoError{false, true, false};

struct Keeper final : host::shared::PrintoutKeeper {
    void keep(std::string_view text) override { kept.emplace_back(text); }
    std::vector<std::string> kept;
};

// The print system: what it does, and what it was asked.
class FakeSpooler final : public host::shared::SpooledPrinter {
public:
    explicit FakeSpooler(Keeper& keeper) : SpooledPrinter(keeper) {}
    ~FakeSpooler() override { end_job(); }
    FakeSpooler(const FakeSpooler&) = delete;
    FakeSpooler& operator=(const FakeSpooler&) = delete;

    bool has_printer = true;
    PrinterStatus opens = kReady;
    int writes_taken = -1;   // how many writes it takes before one fails; -1: all
    PrinterStatus completes = kReady;

    int opened = 0;
    std::vector<std::string> writes;
    int completed = 0;
    std::vector<bool> closed;   // each close_job's `undone`

private:
    Opening open_job() override {
        ++opened;
        return {opens, has_printer};
    }
    PrinterStatus write(std::string_view text) override {
        if (writes_taken == 0) return kIoError;
        if (writes_taken > 0) --writes_taken;
        writes.emplace_back(text);
        return kReady;
    }
    PrinterStatus complete_job() override {
        ++completed;
        return completes;
    }
    void close_job(bool undone) override { closed.push_back(undone); }
};

// Every status the bytes of `text` got.
std::vector<PrinterStatus> send_all(FakeSpooler& printer, std::string_view text) {
    std::vector<PrinterStatus> statuses;
    for (const char c : text) statuses.push_back(printer.send(static_cast<std::uint8_t>(c)));
    return statuses;
}

TEST(SpooledPrinter, EachLineGoesOutAtItsEndALongLineInPartsAndTheRestAtTheJobsEnd) {
    Keeper keeper;
    FakeSpooler printer(keeper);
    EXPECT_EQ(printer.opened, 0) << "no job before the first byte";
    const std::string long_line(4096 + 10, 'x');
    send_all(printer, "UNO\r\n" + long_line + "\r\nDUE");
    EXPECT_EQ(printer.opened, 1);
    ASSERT_EQ(printer.writes.size(), 3U);
    EXPECT_EQ(printer.writes[0], "UNO\r\n");
    EXPECT_EQ(printer.writes[1], std::string(4096, 'x')) << "a long line goes every 4096 bytes";
    EXPECT_EQ(printer.writes[2], std::string(10, 'x') + "\r\n");
    EXPECT_EQ(printer.completed, 0);
    EXPECT_EQ(printer.end_job(), kReady);
    ASSERT_EQ(printer.writes.size(), 4U);
    EXPECT_EQ(printer.writes[3], "DUE") << "the open line, before the job completes";
    EXPECT_EQ(printer.completed, 1);
    EXPECT_EQ(printer.closed, std::vector<bool>{false});
    EXPECT_EQ(printer.undelivered(), "");
    EXPECT_TRUE(keeper.kept.empty());

    EXPECT_EQ(printer.end_job(), kReady) << "a job that printed nothing";
    EXPECT_EQ(printer.opened, 1);
    EXPECT_EQ(printer.completed, 1);
    send_all(printer, "TRE\r\n");
    EXPECT_EQ(printer.opened, 2) << "each job opens its own";
}

TEST(SpooledPrinter, WithNoPrinterAtAllThePrintoutGoesToTheKeeperALineAtATime) {
    Keeper keeper;
    FakeSpooler printer(keeper);
    printer.has_printer = false;
    for (const PrinterStatus status : send_all(printer, "UNO\r\nDU")) EXPECT_EQ(status, kReady);
    EXPECT_EQ(keeper.kept, std::vector<std::string>{"UNO\r\n"});
    send_all(printer, "E\r\n" + std::string(5000, 'x'));
    EXPECT_EQ(keeper.kept, (std::vector<std::string>{"UNO\r\n", "DUE\r\n"})) << "a line only at its end";
    EXPECT_EQ(printer.end_job(), kReady);
    EXPECT_EQ(keeper.kept.back(), std::string(5000, 'x'));
    EXPECT_TRUE(printer.writes.empty());
    EXPECT_EQ(printer.completed, 0);
    EXPECT_EQ(printer.undelivered(), "") << "the keeper has it";
    EXPECT_EQ(printer.opened, 1);
}

TEST(SpooledPrinter, AFailedJobReportsItsFailureToTheEndAndKeepsItsWholeText) {
    struct Case {
        const char* what;
        PrinterStatus opens;
        int writes_taken;
        PrinterStatus completes;
        std::size_t failing_byte;   // the first byte that reports the failure; npos: none does
        PrinterStatus status;
        const char* undelivered;   // the job's text as far as it was printed
        bool undone;               // the job was open and is let go on the print system
    };
    const std::string text = "UNO\r\nDUE\r\nTRE";
    const Case cases[] = {
        {"the job does not open", kTimeOut, -1, kReady, 0, kTimeOut, "", false},
        {"the second line is not taken", kReady, 1, kReady, 9, kIoError, "UNO\r\nDUE\r\n", true},
        {"the open line is not taken at the end", kReady, 2, kReady, std::string::npos, kIoError,
         "UNO\r\nDUE\r\nTRE", true},
        {"the end is not taken", kReady, -1, kIoError, std::string::npos, kIoError, "UNO\r\nDUE\r\nTRE",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keeper keeper;
        FakeSpooler printer(keeper);
        printer.opens = c.opens;
        printer.writes_taken = c.writes_taken;
        printer.completes = c.completes;
        const std::vector<PrinterStatus> statuses = send_all(printer, text);
        for (std::size_t i = 0; i < statuses.size(); ++i)
            EXPECT_EQ(statuses[i], i < c.failing_byte ? kReady : c.status) << "byte " << i;
        EXPECT_EQ(printer.opened, 1) << "a failed job is not opened again";
        EXPECT_EQ(printer.end_job(), c.status);
        EXPECT_EQ(printer.closed, std::vector<bool>{c.undone});
        EXPECT_EQ(printer.undelivered(), c.undelivered);
        EXPECT_TRUE(keeper.kept.empty());

        // The next job starts afresh; a second undelivered one is kept after the first.
        printer.opens = c.opens;
        printer.writes_taken = 0;
        printer.completes = kReady;
        send_all(printer, "QUATTRO\r\n");
        EXPECT_EQ(printer.opened, 2);
        printer.end_job();
        const std::string first = c.undelivered;
        EXPECT_EQ(printer.undelivered(), first.empty() ? "" : first + "QUATTRO\r\n");
    }
}

}   // namespace
