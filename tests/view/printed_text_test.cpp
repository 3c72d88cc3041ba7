// The printer's bytes as text: the look-alikes of code page 437, and CR LF as the back end's line end
// (the page's paper panel and the golden transcripts take "\n", a spooler's job and a file "\r\n").

#include "host/view/printed_text.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/code_page_437.h"
#include "support/golden.h"
#include "support/session.h"

namespace {

using host::view::printed_text;
using host::view::PrintedText;

TEST(PrintedText, TurnsCrLfIntoTheLineEndAndEveryOtherByteIntoItsLookAlike) {
    struct Case {
        std::string bytes;
        std::string line_end;
        std::string text;
    };
    const Case cases[] = {
        {"", "\n", ""},
        {"SEZIONE= 70  mm\xFD\r\n", "\n", "SEZIONE= 70  mm²\n"},
        {"SEZIONE= 70  mm\xFD\r\n", "\r\n", "SEZIONE= 70  mm²\r\n"},
        {"\r\n\r\n", "\n", "\n\n"},
        {"\r\n\r\n", "\r\n", "\r\n\r\n"},
        {"a\rb", "\n", "a♪b"},
        {"a\r", "\r\n", "a♪"},
        {"\r\r\n", "\n", "♪\n"},
        {"\n\r", "\r\n", "◙♪"},
        {"\xB0\xB1\xB2\xCD", "\n", "░▒▓═"},
    };
    for (const Case& c : cases) EXPECT_EQ(printed_text(c.bytes, c.line_end), c.text) << c.bytes;

    // No CR is followed by an LF here: every byte is its look-alike.
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    EXPECT_EQ(printed_text(every_byte, "\n"), machine::to_utf8(every_byte));
}

TEST(PrintedText, ACarriageReturnWaitsForTheNextByte) {
    PrintedText printed("\r\n");
    std::string text;
    printed.feed('\r', text);
    EXPECT_EQ(text, "");
    printed.feed('\n', text);
    EXPECT_EQ(text, "\r\n");
    printed.feed('\r', text);
    EXPECT_EQ(text, "\r\n");
    printed.finish(text);
    EXPECT_EQ(text, "\r\n♪") << "the job ended on a lone CR";
    printed.finish(text);
    EXPECT_EQ(text, "\r\n♪");
}

TEST(PrintedText, ACalculationsPrintoutIsItsGoldenTranscript) {
    testing_support::Session s;
    s.choose("1", {"s", "1", "0.2,100,0.38,.75", "5,4"}).quit().run();
    const std::string golden = testing_support::read_golden("line_end_038kv_120_printer.txt");
    EXPECT_EQ(printed_text(s.host().printed(), "\n"), golden);

    std::string with_cr_lf;
    for (const char ch : golden) with_cr_lf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(printed_text(s.host().printed(), "\r\n"), with_cr_lf);
}

}   // namespace
