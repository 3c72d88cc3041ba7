// Menu choice 3 run through the whole program on the virtual host. The expected digits were worked
// out apart from the program: single-precision stores, formulas in x87 extended precision, the
// constants 0.9, 0.484 and 0.89 as doubles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/golden.h"
#include "support/session.h"
#include "support/text_search.h"

namespace {

using testing_support::screen_text;
using testing_support::Session;

// 30, 15, 25 and 2 seconds on the 18.2 Hz clock.
constexpr std::int64_t kTicks30s = 546;
constexpr std::int64_t kTicks15s = 273;
constexpr std::int64_t kTicks25s = 455;
constexpr std::int64_t kTicks2s = 36;

// Where the last corrected mean is shown; the frame of the final pause is the last one showing it.
constexpr std::string_view kAfterCorrection = "F.D.P MEDIO MENSILE DOPO RIF.=";

struct WorkedExample {
    const char* golden;
    std::vector<std::string_view> answers;   // from the printing question to the answer to the offer
    std::int64_t final_pause_ticks;
};

TEST(PowerFactorCorrection, WorkedExamplesOnScreenAndPrinter) {
    const WorkedExample examples[] = {
        // 100 h, 100 kW, tangent 1: 0.7071 before, 0.9001 after; no offer.
        {"power_factor_one_condition.txt", {"s", "1", "100,100,1"}, kTicks30s},
        // 300 h at tangents 1.2 and 0.2: the second condition gets its own bank of -28.4, the
        // corrected mean falls to 0.8061 and the offer follows.
        {"power_factor_two_conditions_accepted.txt", {"s", "2", "300,100,1.2", "300 100 .2", "1"}, kTicks30s},
        {"power_factor_two_conditions_declined.txt", {"s", "2", "300,100,1.2", "300 100 .2", "2"}, kTicks15s},
        // Already above 0.9: the common bank is negative and still applies.
        {"power_factor_above_target.txt", {"s", "1", "200,50,0.3"}, kTicks30s},
    };
    for (const auto& example : examples) {
        SCOPED_TRACE(example.golden);
        Session s;
        s.choose("3", example.answers).run();
        EXPECT_EQ(s.end().report_row, "");
        const auto& last = s.final_pause(kAfterCorrection, example.final_pause_ticks);
        testing_support::expect_golden(example.golden, s.transcript(last));
        // Back at the menu, waiting for a choice that is never typed.
        EXPECT_TRUE(s.host().keys_exhausted());
        EXPECT_NE(screen_text(s.host().frames().back().video).find("OPZIONE SCELTA?"), std::string::npos);
    }
}

TEST(PowerFactorCorrection, OpensWithItsToneDescriptionAndPrintingQuestion) {
    Session s;
    s.choose("3", {"s", "1", "100,100,1"}).run();
    const auto& description = s.last_frame_with("IL SEGUENTE PROGRAMMA OPERA IL RIFASAMENTO");
    testing_support::expect_golden("power_factor_description.txt", screen_text(description.video));
    EXPECT_EQ(s.pause_ticks(description), kTicks25s);
    const auto& printer_on = s.last_frame_with("Accendi la stampante!");
    EXPECT_EQ(s.pause_ticks(printer_on), kTicks2s);

    const auto& tones = s.host().tones();
    const auto entry =
        std::find_if(tones.begin(), tones.end(), [](const auto& t) { return t.divisor == 1193182 / 3000; });
    ASSERT_NE(entry, tones.end());
    EXPECT_EQ(entry->end.count - entry->start.count, 16);   // half a tick
}

TEST(PowerFactorCorrection, OnlyALowerCaseSTurnsPrintingOn) {
    for (const char* answer : {"S", "", "s ", "n", "si"}) {
        SCOPED_TRACE(std::string("answer \"") + answer + "\"");
        Session s;
        s.choose("3", {answer, "1", "100,100,1"}).run();
        EXPECT_EQ(s.printed(), "");
        const auto& last = s.last_frame_with(kAfterCorrection);
        EXPECT_EQ(screen_text(last.video).find("Accendi"), std::string::npos);
        EXPECT_EQ(testing_support::row_text(last.video, 1), "NUMERO CONDIZIONI DI CARICO");
    }
    Session s;
    s.choose("3", {" s", "1", "100,100,1"}).run();   // leading blanks are skipped
    EXPECT_NE(s.printed().find("NUMERO CONDIZIONI DI CARICO 1 \n"), std::string::npos);
}

TEST(PowerFactorCorrection, AnswerToTheOfferMustBeExactlyOne) {
    struct Answer {
        const char* typed;
        bool accepted;
    };
    const Answer answers[] = {
        {"1", true},    {"1.0", true},  {" 1,7", true}, {"2", false},   {"0", false},  {"", false},
        {"abc", false}, {"1.5", false}, {"1.4", false}, {"0.9", false}, {"-1", false},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(std::string("answer \"") + answer.typed + "\"");
        Session s;
        s.choose("3", {"s", "2", "300,100,1.2", "300,100,0.2", answer.typed}).run();
        const std::string printed = s.printed();
        EXPECT_EQ(printed.find("SE VUOI"), std::string::npos);   // neither offer nor answer printed
        const bool second_table =
            printed.find(" 1             71.60000610351562          0.9\n") != std::string::npos &&
            printed.find(" 2            -28.39999961853027          0.9\n") != std::string::npos;
        EXPECT_EQ(second_table, answer.accepted);
        s.final_pause("SE VUOI UN RIF. A 0.9 PREMI 1", answer.accepted ? kTicks30s : kTicks15s);
    }
}

TEST(PowerFactorCorrection, FractionalCountTakesTheWholeConditionsBelowIt) {
    Session s;
    s.choose("3", {"s", "2.5", "300,100,1.2", "300,100,0.2", "1"}).run();
    EXPECT_EQ(s.printed(),
              "NUMERO CONDIZIONI DI CARICO 2.5 \n"
              "\n"
              "BATTERE PER OGNI CONDIZIONE DI CARICO IL NUMERO DI ORE MENSILI\n"
              "LA POTENZA ASSORBITA DAL CARICO, LA TANGENTE DELL'ANGOLO DI\n"
              "SFASAMENTO, RELATIVI A TALE CONDIZIONE\n"
              "\n"
              " 300   100   1.200000047683716 \n"
              " 300   100   .2000000029802322 \n"
              "FATTORE DI POTENZA MEDIO MENSILE= .8192319273948669 \n"
              "AUMENTO PERCENTUALE COSTO KWH= 8.076807022094727 \n"
              "\n"
              "COND. DI CARICO             BATTERIA      COS\n"
              " 1             21.60000419616699           .712786078453064 \n"
              " 2            -28.39999961853027           .9001137018203735 \n"
              "F.D.P MEDIO MENSILE DOPO RIF.= .8061486482620239 \n"
              "AUMENTO PERCENTUALE PREZZO KWH= 9.385135650634766  %\n"
              "\n"
              "COND. DI CARICO             BATTERIA      COS\n"
              " 1             71.60000610351562          0.9\n"
              " 2            -28.39999961853027          0.9\n");
}

// The power factor goes in the third zone after a printed bank shorter than 14 characters, else
// in the fourth; a bank of exactly 16 is " 16 ".
TEST(PowerFactorCorrection, PowerFactorColumnFollowsTheLengthOfThePrintedBank) {
    Session s;
    s.choose("3", {"s", "2", "300,1000,0.5", "300,100,20", "1"}).run();
    const std::string printed = s.printed();
    for (const char* row : {
             " 1             16            .9001137018203735 \n",
             " 2             983.7999877929688           9.793278574943542E-002 \n",
             " 1             16           0.9\n",
             " 2             1951.599975585938          0.9\n",
         }) {
        EXPECT_NE(printed.find(row), std::string::npos) << row;
    }
    // The screen rows are the same as the printed ones.
    const auto& last = s.last_frame_with(kAfterCorrection);
    const std::string screen = screen_text(last.video);
    EXPECT_NE(screen.find("\n 1             16            .9001137018203735\n"), std::string::npos);
    EXPECT_NE(screen.find("\n 1             16           0.9\n"), std::string::npos);
}

// A condition whose reactive power is exactly the common bank keeps that bank and reaches 1; only a
// condition with less gets its own bank.
TEST(PowerFactorCorrection, ConditionWithReactivePowerEqualToTheCommonBankTakesIt) {
    Session s;
    s.choose("3", {"s", "2", "100,100,1.058", "100,100,0.09"}).run();
    const std::string printed = s.printed();
    EXPECT_NE(printed.find("COS\n"
                           " 1             9             .7185094952583313 \n"
                           " 2             9             1 \n"
                           "F.D.P MEDIO MENSILE DOPO RIF.= .9001137018203735 \n"),
              std::string::npos)
        << printed;
}

// 0.89 is compared as the decimal: the single nearest to it lies just below and gets the offer,
// the next single above does not.
TEST(PowerFactorCorrection, OfferLimitIsTheDecimalPoint89) {
    {
        Session s;
        s.choose("3", {"n", "2", "395,100,1.3", "9,100,0", "2"}).run();
        const auto& offer = s.last_frame_with("SE VUOI UN RIF. A 0.9 PREMI 1");
        EXPECT_NE(screen_text(offer.video).find("F.D.P MEDIO MENSILE DOPO RIF.= .8899999856948853\n"),
                  std::string::npos);
    }
    {
        Session s;
        s.choose("3", {"n", "2", "555,100,0.8", "29,100,0.2"}).run();
        const std::string screen = screen_text(s.final_pause(kAfterCorrection, kTicks30s).video);
        EXPECT_NE(screen.find("F.D.P MEDIO MENSILE DOPO RIF.= .89000004529953\n"), std::string::npos);
        EXPECT_EQ(screen.find("SE VUOI"), std::string::npos);
    }
}

TEST(PowerFactorCorrection, MoreThanTenConditionsAreServed) {
    Session s;
    s.choose("3", {"s", "15"});
    for (int i = 1; i <= 15; ++i) {
        const std::string tan = i % 2 == 1 ? "1." + std::to_string(i) : "0." + std::to_string(i % 5);
        s.line(std::to_string(20 * i) + " " + std::to_string(10 + 5 * i) + " " + tan);
    }
    s.line("1");
    s.run();
    EXPECT_EQ(s.end().report_row, "");
    testing_support::expect_golden("power_factor_fifteen_conditions.txt", s.printed());
    EXPECT_TRUE(s.host().keys_exhausted());
}

struct Failure {
    const char* what;
    std::vector<std::string_view> answers;   // from the printing question to the last condition
    const char* report;                      // the expected error number, as in the report row
};

TEST(PowerFactorCorrection, ArithmeticFaultsEndTheRunWithTheirReport) {
    const Failure failures[] = {
        {"no hours at all", {"s", "2", "0,50,1", "0,60,1"}, "11"},
        {"hours summing to zero", {"s", "2", "100,50,1", "-100,50,1"}, "11"},
        {"no power at all", {"s", "2", "100,0,1", "50,0,2"}, "11"},
        {"zero mean power, reactive left", {"s", "2", "100,10,1", "100,-10,-0.5"}, "11"},
        {"hours times power beyond a single", {"s", "1", "1E30,1E30,1"}, "6"},
    };
    std::set<std::string> rows;
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        Session s;
        s.choose("3", failure.answers).quit().run();   // the menu is never reached
        const std::string& row = s.end().report_row;
        EXPECT_TRUE(std::regex_match(
            row, std::regex(std::string("Error ") + failure.report + "  at pgm-ctr: 7[0-9]{3} ")))
            << row;
        EXPECT_EQ(s.printed().find("F.D.P"), std::string::npos);
        EXPECT_FALSE(s.ever_showed("SALVE"));
        rows.insert(row);
    }
    // Zero hours (two ways), zero mean power (two ways) and the overflow are detected at three
    // places, with one location each.
    EXPECT_EQ(rows.size(), 3u);
}

// The count is asked again after a fraction below 1 and printed once, as accepted. A condition of
// 0 kW, first in the table, gets no bank and a power factor of 1; the other condition and the means
// are those of its own hours and powers.
TEST(PowerFactorCorrection, ACountBelowOneIsAskedAgainAndAConditionAtRestTakesNoBank) {
    Session s;
    s.choose("3", {"s", ".5", "2", "100,0,1", "100,100,1", "1"}).run();
    EXPECT_EQ(s.end().report_row, "");
    EXPECT_TRUE(s.host().keys_exhausted());
    testing_support::expect_golden("power_factor_count_refused_condition_at_rest.txt",
                                   s.transcript(s.final_pause("SE VUOI UN RIF. A 0.9 PREMI 1", kTicks30s)));

    // Above the target the common bank is negative; a condition at rest still gets none.
    Session above;
    above.choose("3", {"s", "2", "200,50,0.3", "100,0,1"}).run();
    EXPECT_NE(above.printed().find("COS\n"
                                   " 1            -6.133331775665283           .9211028218269348 \n"
                                   " 2             0             1 \n"),
              std::string::npos)
        << above.printed();
}

TEST(PowerFactorCorrection, OnlyTheAcceptedCountIsPrinted) {
    for (const char* count : {"", "0", "-1"}) {
        SCOPED_TRACE(std::string("count \"") + count + "\"");
        Session s;
        s.choose("3", {"s", count, "1", "100,100,1"}).run();
        EXPECT_EQ(s.end().report_row, "");
        const std::string typed = *count == '\0' ? "?" : std::string("? ") + count;
        EXPECT_NE(screen_text(s.last_frame_with("IL NUMERO DEVE ESSERE ALMENO 1").video)
                      .find("NUMERO CONDIZIONI DI CARICO\n" + typed +
                            "\nIL NUMERO DEVE ESSERE ALMENO 1\nNUMERO CONDIZIONI DI CARICO\n? 1\n"),
                  std::string::npos);
        EXPECT_EQ(s.printed().rfind("NUMERO CONDIZIONI DI CARICO 1 \n\nBATTERE", 0), 0u) << s.printed();
        EXPECT_EQ(testing_support::count_of(s.printed(), "NUMERO CONDIZIONI"), 1u);
    }
}

}   // namespace
