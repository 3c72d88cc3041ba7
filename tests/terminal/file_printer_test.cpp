// The print file: jobs appended one after another as the spooler's text, and a file that cannot
// take a line (a full disk) reported as the printer's error, its last job marked incomplete.

#include "host/terminal/printing/file_printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "host/terminal/printing/cups_status.h"

namespace {

using host::terminal::FilePrinter;
using host::terminal::kPrinterReady;
using host::terminal::kRefused;

// Sends each byte; returns the index of the first that did not print (npos: all did).
std::size_t send_all(FilePrinter& printer, std::string_view bytes) {
    std::size_t first_failure = std::string::npos;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!printer.send(static_cast<std::uint8_t>(bytes[i])).ready() && first_failure == std::string::npos)
            first_failure = i;
    return first_failure;
}

TEST(FilePrinter, EachJobIsAppendedAsTheSpoolersText) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanto-paper-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(pattern) << "prima\n";
    {
        FilePrinter printer(pattern);
        EXPECT_EQ(send_all(printer, "UNO\r\n\xB0\r\n"), std::string::npos);
        EXPECT_EQ(printer.end_job(), kPrinterReady);
        EXPECT_EQ(send_all(printer, "DUE"), std::string::npos);
        EXPECT_EQ(printer.end_job(), kPrinterReady) << "a line left open is written at the job's end";
        EXPECT_FALSE(printer.last_job_incomplete());
    }
    std::ifstream in(pattern, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "prima\nUNO\r\n░\r\nDUE");
    std::filesystem::remove(pattern);
}

TEST(FilePrinter, AFullDiskIsTheErrorOfTheLineAndLeavesTheJobIncomplete) {
    FilePrinter printer("/dev/full");
    EXPECT_EQ(send_all(printer, "UNO\r\nDUE\r\n"), 4u) << "at the first line's end";
    EXPECT_EQ(printer.send('X'), kRefused) << "every byte of the failed job";
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_TRUE(printer.last_job_incomplete());

    FilePrinter open_line("/dev/full");
    EXPECT_EQ(send_all(open_line, "UNO"), std::string::npos);
    EXPECT_EQ(open_line.end_job(), kRefused) << "the open line fails when the job ends";
    EXPECT_TRUE(open_line.last_job_incomplete());
}

TEST(FilePrinter, AFileThatCannotBeOpenedIsAnError) {
    EXPECT_THROW(FilePrinter("/nonexistent-folder/carta.txt"), std::system_error);
}

}   // namespace
