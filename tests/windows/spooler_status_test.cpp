// The default printer's status as the printer port's: paper out, faults and a printer at work
// off line are errors; a paused printer is ready, since the spooler holds its jobs. No default
// printer, or none by its name, is no printer at all; other failures to open one are no answer.

#include "host/windows/spooler_status.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using namespace host::windows;

TEST(SpoolerStatus, EachStatusAsThePortsStatus) {
    const struct {
        const char* what;
        DWORD status;
        DWORD attributes;
        machine::PrinterStatus expected;
    } cases[] = {
        {"ready", 0, 0, kPrinterReady},
        {"paused", PRINTER_STATUS_PAUSED, 0, kPrinterReady},
        {"printing", PRINTER_STATUS_PRINTING, 0, kPrinterReady},
        {"out of paper", PRINTER_STATUS_PAPER_OUT, 0, kOutOfPaper},
        {"paper problem and error", PRINTER_STATUS_PAPER_PROBLEM | PRINTER_STATUS_ERROR, 0, kOutOfPaper},
        {"error", PRINTER_STATUS_ERROR, 0, kRefused},
        {"off line", PRINTER_STATUS_OFFLINE, 0, kRefused},
        {"paper jam", PRINTER_STATUS_PAPER_JAM, 0, kRefused},
        {"at work off line", 0, PRINTER_ATTRIBUTE_WORK_OFFLINE, kRefused},
    };
    for (const auto& c : cases) EXPECT_EQ(spooler_status(c.status, c.attributes), c.expected) << c.what;
}

TEST(SpoolerStatus, OnlyAMissingPrinterIsNoPrinterAtAll) {
    EXPECT_TRUE(no_printer_at_all(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(no_printer_at_all(ERROR_INVALID_PRINTER_NAME));
    EXPECT_FALSE(no_printer_at_all(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(no_printer_at_all(RPC_S_SERVER_UNAVAILABLE));
    EXPECT_FALSE(no_printer_at_all(ERROR_SUCCESS));
}

}   // namespace
