// The printout kept in a new file, with a fake host's file: the file made with the first text and
// for the clock's time, each text written as it comes, and a file that could not be made, written
// whole or closed: taken back, the host's words for why, and the whole text still held.

#include "host/shared/printout_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using host::shared::MadeFile;
using host::shared::PrintoutFile;
using host::shared::SavedPrintout;

constexpr std::time_t kWhen = 1'000'000;

// What the fake host's file does, and what it was given: one at a time, as a host makes one file.
struct Host {
    bool makes = true;
    int writes_taken = -1;   // how many writes it takes before one fails; -1: all
    bool closes = true;

    fs::path folder;
    std::time_t when = 0;
    int made = 0;
    std::string written;
    bool closed = false;
};
Host* host = nullptr;

class FakeFile final : public host::shared::NewFile {
public:
    bool write(std::string_view text) override {
        if (host->writes_taken == 0) return false;
        if (host->writes_taken > 0) --host->writes_taken;
        host->written += text;
        return true;
    }
    bool close() override {
        host->closed = true;
        return host->closes;
    }
    std::string failure() const override { return "non posso scrivere"; }
};

// A real file stands for the one the host made, so that its taking back shows.
MadeFile make(const fs::path& folder, std::time_t when) {
    host->folder = folder;
    host->when = when;
    ++host->made;
    if (!host->makes) return {nullptr, {{}, "non posso creare la cartella"}};
    const fs::path file = folder / "stampa.txt";
    std::ofstream{file};
    return {std::make_unique<FakeFile>(), {file, {}}};
}

class PrintoutFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &host_;
        std::random_device random;
        do folder_ = fs::temp_directory_path() / ("orvanto-printout-" + std::to_string(random()));
        while (!fs::create_directory(folder_));
    }
    void TearDown() override {
        host = nullptr;
        fs::remove_all(folder_);
    }

    Host host_;
    fs::path folder_;
};

TEST_F(PrintoutFileTest, TheFileIsMadeWithTheFirstTextAndHoldsEveryText) {
    PrintoutFile kept(make, folder_, [](std::time_t*) { return kWhen; });
    kept.keep("");
    EXPECT_EQ(host_.made, 0) << "nothing is made for no text";
    EXPECT_TRUE(kept.empty());
    kept.keep("UNO\r\n");
    EXPECT_EQ(host_.made, 1);
    EXPECT_EQ(host_.folder, folder_);
    EXPECT_EQ(host_.when, kWhen);
    EXPECT_EQ(host_.written, "UNO\r\n") << "from its first line";
    kept.keep("DUE\r\n");
    EXPECT_EQ(host_.made, 1);
    EXPECT_FALSE(host_.closed);
    const SavedPrintout saved = kept.finish();
    EXPECT_TRUE(host_.closed);
    EXPECT_EQ(saved.file, folder_ / "stampa.txt");
    EXPECT_EQ(saved.error, "");
    EXPECT_TRUE(fs::exists(saved.file));
    EXPECT_EQ(host_.written, "UNO\r\nDUE\r\n");
    EXPECT_EQ(kept.text(), "UNO\r\nDUE\r\n");
}

TEST_F(PrintoutFileTest, AFileThatFailsIsTakenBackAndTheTextIsHeldWithWhy) {
    struct Case {
        const char* what;
        bool makes;
        int writes_taken;
        bool closes;
        const char* error;
    };
    const Case cases[] = {
        {"not made", false, -1, true, "non posso creare la cartella"},
        {"a write after the first fails", true, 1, true, "non posso scrivere"},
        {"the close fails", true, -1, false, "non posso scrivere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(whole ? "saved whole" : "written as it comes");
            host_ = Host{};
            host_.makes = c.makes;
            // Saved whole, the text is one write: the failing one.
            host_.writes_taken = whole && c.writes_taken > 0 ? 0 : c.writes_taken;
            host_.closes = c.closes;
            SavedPrintout saved;
            if (whole) {
                saved = host::shared::save_printout(make, folder_, "UNO\r\nDUE\r\n", kWhen);
            } else {
                PrintoutFile kept(make, folder_);
                kept.keep("UNO\r\n");
                kept.keep("DUE\r\n");
                kept.keep("TRE\r\n");
                saved = kept.finish();
                EXPECT_EQ(kept.text(), "UNO\r\nDUE\r\nTRE\r\n");
                EXPECT_EQ(host_.made, 1);
            }
            EXPECT_EQ(saved.file, fs::path());
            EXPECT_EQ(saved.error, c.error);
            EXPECT_FALSE(fs::exists(folder_ / "stampa.txt")) << "taken back";
        }
    }
}

}   // namespace
