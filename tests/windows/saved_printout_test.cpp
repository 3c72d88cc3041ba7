// The undelivered printout on Windows: a new file in %LOCALAPPDATA%\orvanto, made when missing,
// named for the local time of the failure, never over an existing file; and the file printer of
// --print-to, which appends each job whole.

#include "host/windows/saved_printout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "host/windows/file_printer.h"

namespace {

namespace fs = std::filesystem;

// Joins the shared saving code to the Windows file maker, so the tests below cover both together.
host::shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    return host::shared::save_printout(host::windows::make_printout_file, folder, text, when);
}

// Reads in binary mode, since text mode on Windows would turn CR LF into LF and hide a wrong line
// end. A file that cannot be opened reads as empty.
std::string content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own new folder under the system's temporary one, removed with all its
// contents afterwards.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // create_directory returns false for a folder that already exists, so a name in use is
        // drawn again and a test never shares a folder.
        do root_ = fs::temp_directory_path() / ("orvanto-windows-" + std::to_string(random()));
        while (!fs::create_directory(root_));
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(Scratch, TheFolderIsLocalAppDatasOrvanto) {
    EXPECT_EQ(host::windows::printout_folder(L"C:\\Users\\ada\\AppData\\Local"),
              fs::path(L"C:\\Users\\ada\\AppData\\Local") / L"orvanto");
    // An unset variable and an empty one both give an empty path, not a relative "orvanto", and
    // saving to an empty path reports the error below.
    EXPECT_EQ(host::windows::printout_folder(nullptr), fs::path());
    EXPECT_EQ(host::windows::printout_folder(L""), fs::path());
    EXPECT_EQ(save_printout({}, "x", 0).error, "non so dove salvarla: LOCALAPPDATA non e' impostata");
}

TEST_F(Scratch, EachFailureGetsANewFileAndNothingIsOverwritten) {
    // Neither "Local" nor "orvanto" exists yet, so saving has to make both levels.
    const fs::path folder = root_ / "Local" / "orvanto";
    std::tm local{};
    local.tm_year = 127;   // 2027
    local.tm_mon = 0;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    // Lets mktime decide whether summer time applies, so that the local hour stays 9 and the name
    // reads 090507 in whatever time zone the test runs.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const auto first = save_printout(folder, "PRIMA\r\n", when);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.file, folder / "stampa-20270104-090507.txt");
    // The same second gives the same name, so the second file must take the suffix -2 and leave
    // the first as it was.
    const auto second = save_printout(folder, "SECONDA\r\n", when);
    EXPECT_EQ(second.file, folder / "stampa-20270104-090507-2.txt");
    EXPECT_EQ(content(first.file), "PRIMA\r\n");
    EXPECT_EQ(content(second.file), "SECONDA\r\n");
}

TEST_F(Scratch, AFolderThatCannotBeMadeIsSaid) {
    // A plain file stands where the parent folder should be, so the folder below it cannot be
    // made.
    std::ofstream(root_ / "file") << "in the way";
    const auto saved = save_printout(root_ / "file" / "orvanto", "x", 0);
    EXPECT_EQ(saved.file, fs::path());
    EXPECT_TRUE(saved.error.starts_with("non posso creare la cartella ")) << saved.error;
}

// The printout of a run with no printer is in its file from the first line on, whole at the end.
TEST_F(Scratch, ThePrintoutWithNoPrinterIsWrittenAsItComes) {
    const fs::path folder = root_ / "Local" / "orvanto";
    host::shared::PrintoutFile kept(host::windows::make_printout_file, folder);
    EXPECT_TRUE(kept.empty());
    // Empty text creates neither the file nor its folder; the first real text does.
    kept.keep("");
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(fs::exists(folder));
    kept.keep("RIGA 1\r\n");
    // Counts afresh at each call. The folder must exist by then, as directory_iterator throws on a
    // missing one.
    const auto files = [&] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    // Stops the test here on failure, because the next line dereferences the first entry.
    ASSERT_EQ(files(), 1);
    const fs::path file = fs::directory_iterator(folder)->path();
    // Read before finish, so the text must already have reached the file while the printout is
    // still being kept.
    EXPECT_EQ(content(file), "RIGA 1\r\n");
    kept.keep("RIGA 2\r\n");
    const auto saved = kept.finish();
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.file, file);
    EXPECT_EQ(files(), 1);
    EXPECT_EQ(content(file), "RIGA 1\r\nRIGA 2\r\n");
    EXPECT_EQ(kept.text(), "RIGA 1\r\nRIGA 2\r\n");
}

TEST_F(Scratch, ThePrintoutWithNoPlaceToGoIsHeld) {
    std::ofstream(root_ / "file") << "in the way";
    host::shared::PrintoutFile kept(host::windows::make_printout_file, root_ / "file" / "orvanto");
    kept.keep("RIGA 1\r\n");
    // A second piece after the failed first one must still be added to the held text.
    kept.keep("RIGA 2\r\n");
    const auto saved = kept.finish();
    EXPECT_EQ(saved.file, fs::path());
    EXPECT_TRUE(saved.error.starts_with("non posso creare la cartella ")) << saved.error;
    EXPECT_EQ(kept.text(), "RIGA 1\r\nRIGA 2\r\n");
}

TEST_F(Scratch, TheFilePrinterAppendsEachJob) {
    const fs::path file = root_ / "stampe.txt";
    // Text already in the file shows that the printer appends and does not truncate.
    std::ofstream(file, std::ios::binary) << "prima\r\n";
    {
        host::windows::FilePrinter printer(file.string());
        for (const char c : std::string("AB\r\n"))
            EXPECT_TRUE(printer.send(static_cast<std::uint8_t>(c)).ready());
        EXPECT_EQ(content(file), "prima\r\n") << "a job is written whole, at its end";
        EXPECT_TRUE(printer.end_job().ready());
        EXPECT_EQ(content(file), "prima\r\nAB\r\n");
        // The second job must add only its own bytes; if the first were still held, AB would
        // appear twice.
        for (const char c : std::string("C\r\n")) printer.send(static_cast<std::uint8_t>(c));
        EXPECT_TRUE(printer.end_job().ready());
        EXPECT_FALSE(printer.last_job_incomplete());
    }
    EXPECT_EQ(content(file), "prima\r\nAB\r\nC\r\n");
    // A missing folder is not created here, unlike for a saved printout: the constructor throws
    // before a byte is sent.
    EXPECT_THROW(host::windows::FilePrinter((root_ / "none" / "x.txt").string()), std::system_error);
}

}   // namespace
