// What the spooler's report on its default destination means for printer port 1.

#include "host/terminal/printing/cups_status.h"

#include <gtest/gtest.h>

namespace {

using host::terminal::destination_status;
using host::terminal::DestinationReport;
using host::terminal::kOutOfPaper;
using host::terminal::kPrinterReady;
using host::terminal::kRefused;

TEST(CupsStatus, DestinationReportsMapToThePortsStatuses) {
    struct Case {
        DestinationReport report;
        machine::PrinterStatus expected;
    };
    const Case cases[] = {
        {{"3", "none", "true"}, kPrinterReady},
        {{"4", "none", "true"}, kPrinterReady},
        {{"", "", ""}, kPrinterReady},   // a spooler that says nothing is taken at its word
        {{"3", "toner-low-report", "true"}, kPrinterReady},
        {{"3", "media-low-warning", "true"}, kPrinterReady},
        {{"3", "media-empty", "true"}, kOutOfPaper},
        {{"3", "media-empty-error", "true"}, kOutOfPaper},
        {{"5", "media-needed-warning,paused", "true"}, kOutOfPaper},
        {{"3", "toner-low-report, media-needed", "true"}, kOutOfPaper},
        // A disabled queue that accepts jobs holds them: the program goes on.
        {{"5", "paused", "true"}, kPrinterReady},
        {{"5", "none", "true"}, kPrinterReady},
        {{"5", "paused", ""}, kPrinterReady},
        {{"3", "none", "false"}, kRefused},   // a queue that rejects jobs
        {{"5", "paused", "false"}, kRefused},
        {{"5", "paused,media-empty-error", "true"}, kOutOfPaper},
        {{"3", "door-open-error", "true"}, kRefused},
        {{"3", "media-emptying", "true"}, kPrinterReady},   // another keyword, not "media-empty"
    };
    for (const Case& c : cases)
        EXPECT_EQ(destination_status(c.report), c.expected)
            << c.report.state << " / " << c.report.reasons << " / " << c.report.accepting;
}

}   // namespace
