// What the spooler's report on its default destination means for printer port 1.

#include "host/terminal/cups_status.h"

#include <gtest/gtest.h>

namespace {

using host::destination_status;
using host::DestinationReport;

TEST(CupsStatus, DestinationReportsMapToThePortsStatuses) {
    struct Case {
        DestinationReport report;
        machine::PrinterStatus expected;
    };
    const Case cases[] = {
        {{"3", "none", "true"}, host::kPrinterReady},
        {{"4", "none", "true"}, host::kPrinterReady},
        {{"", "", ""}, host::kPrinterReady},   // a spooler that says nothing is taken at its word
        {{"3", "toner-low-report", "true"}, host::kPrinterReady},
        {{"3", "media-low-warning", "true"}, host::kPrinterReady},
        {{"3", "media-empty", "true"}, host::kOutOfPaper},
        {{"3", "media-empty-error", "true"}, host::kOutOfPaper},
        {{"5", "media-needed-warning,paused", "true"}, host::kOutOfPaper},
        {{"3", "toner-low-report, media-needed", "true"}, host::kOutOfPaper},
        {{"5", "paused", "true"}, host::kRefused},   // a disabled queue
        {{"5", "none", "true"}, host::kRefused},
        {{"3", "none", "false"}, host::kRefused},   // a queue that rejects jobs
        {{"3", "door-open-error", "true"}, host::kRefused},
        {{"3", "media-emptying", "true"}, host::kPrinterReady},   // another keyword, not "media-empty"
    };
    for (const Case& c : cases)
        EXPECT_EQ(destination_status(c.report), c.expected)
            << c.report.state << " / " << c.report.reasons << " / " << c.report.accepting;
}

}   // namespace
