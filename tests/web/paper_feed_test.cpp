// The paper panel's text: the same as the golden printer transcripts.

#include "host/web/paper_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/session.h"

namespace {

// The final `finish` brings out a CR still held back at the end; without it "a\r" would come out
// as "a".
std::string fed(const std::string& bytes) {
    host::web::PaperFeed feed;
    std::string text;
    for (const char byte : bytes) text += feed.feed(static_cast<std::uint8_t>(byte));
    return text + feed.finish();
}

// In "\r\r\n" the second CR shows that the first was no line end, so the first prints as its
// look-alike and the second joins the LF. In `every_byte` 0x0D is followed by 0x0E, so no pair
// forms there.
TEST(PaperFeed, ShowsWhatTheTranscriptsShow) {
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    const std::string cases[] = {
        "", "SEZIONE= 70  mm\xFD\r\n", "\r\n\r\n", "a\rb", "a\r", "\r\r\n", "\n\r", every_byte,
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(fed(bytes), testing_support::printer_text(bytes)) << bytes;
}

TEST(PaperFeed, ACarriageReturnWaitsForTheNextByte) {
    host::web::PaperFeed feed;
    EXPECT_EQ(feed.feed('\r'), "");
    EXPECT_EQ(feed.feed('\n'), "\n");
    EXPECT_EQ(feed.feed('\r'), "");
    EXPECT_EQ(feed.finish(), "♪") << "the job ended on a lone CR";
    // The first `finish` also clears the held CR, so a repeated call adds nothing.
    EXPECT_EQ(feed.finish(), "");
}

TEST(PaperFeed, ACalculationsPrintoutIsItsGoldenTranscript) {
    testing_support::Session s;
    s.choose("1", {"s", "1", "0.2,100,0.38,.75", "5,4"}).quit().run();
    EXPECT_EQ(fed(s.host().printed()), testing_support::read_golden("line_end_038kv_120_printer.txt"));
}

}   // namespace
