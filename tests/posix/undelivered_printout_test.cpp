// Saving a printout the spooler did not take: where it goes, that it is the user's alone, that an
// earlier file is never overwritten and that nothing planted in the folder is followed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "host/posix/saved_printout.h"

namespace {

namespace fs = std::filesystem;
using host::posix::make_printout_file;
using host::shared::printout_folder;
using host::shared::PrintoutFile;

// Binds the POSIX file maker to the shared saving code, so that each test gives only the folder,
// the text and the moment that the file's name is built from.
host::shared::SavedPrintout save_printout(const fs::path& folder, std::string_view text, std::time_t when) {
    return host::shared::save_printout(make_printout_file, folder, text, when);
}

// A fresh directory for one test, removed with all it holds when the object goes out of scope.
// Every path a test builds should start from path(), so that nothing outlives the test.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string. The
        // name is known only after the call, which is why path_ is set last.
        std::string pattern = (fs::temp_directory_path() / "orvanto-printout-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode keeps every \r\n as it was written, so that comparisons are byte for byte. A file
// that cannot be opened reads as an empty string.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// symlink_status looks at the entry itself and does not go through a link to its target. The mask
// keeps the nine read, write and execute bits and drops set-uid, set-gid and sticky.
fs::perms permissions(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

// 24 December 2026, 23:59:58 local time.
std::time_t christmas_eve() {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so the 11 below is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
    // A negative value lets mktime work out whether daylight saving applies. The time is given as
    // local time, so the file names expected below hold in any time zone.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(UndeliveredPrintout, TheFolderComesFromTheEnvironment) {
    // The first argument is the state folder and the second the home. An absolute state folder
    // gets only /orvanto added; otherwise the home gets /.local/state/orvanto.
    EXPECT_EQ(printout_folder("/stato", "/home/anna"), fs::path("/stato/orvanto"));
    EXPECT_EQ(printout_folder(nullptr, "/home/anna"), fs::path("/home/anna/.local/state/orvanto"));
    EXPECT_EQ(printout_folder("", "/home/anna"), fs::path("/home/anna/.local/state/orvanto"));
    EXPECT_EQ(printout_folder("stato", "/home/anna"), fs::path("/home/anna/.local/state/orvanto"))
        << "a relative state folder counts as unset";
    // With no home to fall back on the answer is an empty path, which save_printout turns into its
    // message about HOME.
    EXPECT_EQ(printout_folder(nullptr, nullptr), fs::path());
    EXPECT_EQ(printout_folder(nullptr, ""), fs::path());
}

TEST(UndeliveredPrintout, ANewFileOfTheUsersAloneInFoldersOfTheUsersAlone) {
    TempFolder home;
    // None of these three levels exists yet, so saving has to make each of them, and the loop at
    // the end checks the mode of each, not just of the last.
    const fs::path folder = home.path() / ".local/state/orvanto";
    const auto saved = save_printout(folder, "RISULTATI\r\n░─\r\n", christmas_eve());
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(saved.file, folder / "stampa-20261224-235958.txt");
    EXPECT_EQ(read(saved.file), "RISULTATI\r\n░─\r\n");
    EXPECT_EQ(permissions(saved.file), fs::perms::owner_read | fs::perms::owner_write);
    for (const fs::path& made : {home.path() / ".local", home.path() / ".local/state", folder})
        EXPECT_EQ(permissions(made), fs::perms::owner_all) << made;
}

TEST(UndeliveredPrintout, ASecondFailureInTheSameSecondGetsANameOfItsOwn) {
    TempFolder state;
    const fs::path folder = state.path() / "orvanto";
    const auto first = save_printout(folder, "PRIMA\r\n", christmas_eve());
    // The same moment gives the same base name, so the second file takes -2 before its extension
    // and the first keeps its text.
    const auto second = save_printout(folder, "SECONDA\r\n", christmas_eve());
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(second.error, "");
    EXPECT_EQ(second.file, folder / "stampa-20261224-235958-2.txt");
    EXPECT_EQ(read(first.file), "PRIMA\r\n");
    EXPECT_EQ(read(second.file), "SECONDA\r\n");
}

TEST(UndeliveredPrintout, APlantedLinkIsNeverFollowed) {
    TempFolder state;
    const fs::path folder = state.path() / "orvanto";
    fs::create_directory(folder);
    const fs::path target = state.path() / "bersaglio";
    std::ofstream(target) << "da non toccare";
    // The link sits on the very name the save tries first. It must count as taken, as a plain file
    // would: the text goes to the -2 name and the link's target keeps its words.
    fs::create_symlink(target, folder / "stampa-20261224-235958.txt");
    const auto saved = save_printout(folder, "TESTO\r\n", christmas_eve());
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(saved.file, folder / "stampa-20261224-235958-2.txt");
    EXPECT_EQ(read(target), "da non toccare");

    // The folder itself a link: nothing is written through it.
    TempFolder other;
    const fs::path elsewhere = other.path() / "altrove";
    fs::create_directory(elsewhere);
    fs::create_directory_symlink(elsewhere, other.path() / "orvanto");
    const auto refused = save_printout(other.path() / "orvanto", "TESTO\r\n", christmas_eve());
    // A refusal is an empty file path together with a reason; both are checked, and then that the
    // link's target received no file.
    EXPECT_EQ(refused.file, fs::path());
    EXPECT_NE(refused.error, "");
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(UndeliveredPrintout, AFolderThatCannotBeMadeIsSaid) {
    TempFolder state;
    // A plain file stands where the path needs a directory, so file/orvanto cannot be made.
    std::ofstream(state.path() / "file") << "";
    const auto saved = save_printout(state.path() / "file/orvanto", "TESTO\r\n", christmas_eve());
    EXPECT_EQ(saved.file, fs::path());
    EXPECT_EQ(saved.error, "non posso creare la cartella " + (state.path() / "file/orvanto").string() +
                               ": una parte del percorso non e' una cartella");
    EXPECT_EQ(save_printout({}, "TESTO\r\n", christmas_eve()).error,
              "non so dove salvarla: HOME non e' impostata");
}

// The printout of a run with no printer: its file is made with its first text and holds every
// text since, byte for byte; nothing is made for a run that printed nothing.
TEST(UndeliveredPrintout, APrintoutWithNoPrinterIsWrittenAsItComes) {
    TempFolder state;
    const fs::path folder = state.path() / "orvanto";
    {
        // The clock is passed in with the signature of std::time, so that the name is fixed. The
        // inner block ends the object's life before the folder is looked for, so its destructor is
        // covered too.
        PrintoutFile unused(make_printout_file, folder, [](std::time_t*) { return christmas_eve(); });
        EXPECT_TRUE(unused.empty());
    }
    EXPECT_FALSE(fs::exists(folder));
    PrintoutFile kept(make_printout_file, folder, [](std::time_t*) { return christmas_eve(); });
    kept.keep("UNO\r\n");
    // Read before finish(), so each keep() must have put its text in the file already and not
    // merely in a buffer.
    EXPECT_EQ(read(folder / "stampa-20261224-235958.txt"), "UNO\r\n") << "from its first line";
    kept.keep("░\r\n");
    const auto saved = kept.finish();
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.file, folder / "stampa-20261224-235958.txt");
    EXPECT_EQ(read(saved.file), "UNO\r\n░\r\n");
    EXPECT_EQ(permissions(saved.file), fs::perms::owner_read | fs::perms::owner_write);
}

// A folder that cannot be used loses nothing: the caller has the text, and the words of why.
TEST(UndeliveredPrintout, APrintoutThatCanBeSavedNowhereIsHeldWithTheReason) {
    TempFolder state;
    std::ofstream(state.path() / "file") << "";
    PrintoutFile kept(make_printout_file, state.path() / "file/orvanto",
                      [](std::time_t*) { return christmas_eve(); });
    // Both calls fail to reach a file, yet neither text may be lost: text() gives them joined in
    // order, with no line end added after DUE.
    kept.keep("UNO\r\n");
    kept.keep("DUE");
    const auto saved = kept.finish();
    EXPECT_EQ(saved.file, fs::path());
    EXPECT_EQ(saved.error, "non posso creare la cartella " + (state.path() / "file/orvanto").string() +
                               ": una parte del percorso non e' una cartella");
    EXPECT_EQ(kept.text(), "UNO\r\nDUE");

    // /dev/full is a device and not a directory, so no folder can be made under it. Only the
    // presence of a reason is checked here, not its words.
    PrintoutFile full(make_printout_file, "/dev/full/orvanto", [](std::time_t*) { return christmas_eve(); });
    full.keep("UNO\r\n");
    EXPECT_NE(full.finish().error, "");
    EXPECT_EQ(full.text(), "UNO\r\n");
}

}   // namespace
