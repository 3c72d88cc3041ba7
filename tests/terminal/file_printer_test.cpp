// The print file: jobs appended one after another as the spooler's text, each whole at its end; a
// file that cannot take a job (a full disk) reported as the printer's error at the job's end, its
// last job marked incomplete; a FIFO that nobody reads refused at once.

#include "host/terminal/printing/file_printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

TEST(FilePrinter, AFullDiskIsTheErrorOfTheJobsEndAndLeavesTheJobIncomplete) {
    FilePrinter printer("/dev/full");
    EXPECT_EQ(send_all(printer, "UNO\r\nDUE\r\n"), std::string::npos) << "the job is written at its end";
    EXPECT_EQ(printer.end_job(), kRefused);
    EXPECT_TRUE(printer.last_job_incomplete());
    EXPECT_EQ(printer.end_job(), kPrinterReady) << "an empty job writes nothing";
}

TEST(FilePrinter, AFileThatCannotBeOpenedIsAnErrorAndAFifoNobodyReadsOneAtOnce) {
    EXPECT_THROW(FilePrinter("/nonexistent-folder/carta.txt"), std::system_error);
    std::string folder = (std::filesystem::temp_directory_path() / "orvanto-fifo-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string fifo = folder + "/carta";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int error = 0;
    try {
        FilePrinter printer(fifo);
    } catch (const std::system_error& e) {
        error = e.code().value();
    }
    EXPECT_EQ(error, ENXIO);
    EXPECT_EQ(host::terminal::print_file_error(ENXIO), "e' una FIFO che nessun programma sta leggendo");
    EXPECT_EQ(host::terminal::print_file_error(EISDIR), "e' una cartella");
    std::filesystem::remove_all(folder);
}

}   // namespace
