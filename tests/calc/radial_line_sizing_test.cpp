#include "calc/radial_line_sizing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/calculations.h"
#include "support/golden.h"
#include "support/session.h"
#include "support/text_search.h"

// Expected digits come from a separate computation of each formula in x87 long double with every
// named value rounded to float, not from this program's output.

namespace {

using testing_support::count_of;
using testing_support::screen_text;
using testing_support::Session;

// 30, 25 and 10 seconds of 18.2065 ticks.
constexpr std::int64_t kResultsPause = 546;
constexpr std::int64_t kLimitsPause = 455;
constexpr std::int64_t kNoSectionPause = 182;

struct Example {
    const char* name;
    std::vector<std::string_view> answers;   // from the printing question on
    const char* last_text;
    std::int64_t pause;
};

// The two loads at 20 kV with limits 2 and 2 (results) and an admitted loss of 1 (limits); the three
// loads at 0.38 kV with K = 1 (limits) and K = 0.8 (50 mm² for stretch 1: results).
const std::vector<Example> kWorkedExamples = {
    {"radial_20kv_results",
     {"s", "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"},
     "CAVI 3*S G5H10R/",
     kResultsPause},
    {"radial_20kv_limits",
     {"s", "1", "20,1,2", "2", "1", "3", "2000,.5", "1000,.5"},
     "CADUTA DI TENSIONE PERCENTUALE AMMESSA\n",
     kLimitsPause},
    {"radial_038kv_k1_limits",
     {"s", "1", ".38,5,6.5", "3", ".05", ".1", ".2", "40,.75", "30,.5", "20,0"},
     "CADUTA DI TENSIONE PERCENTUALE AMMESSA\n",
     kLimitsPause},
    {"radial_038kv_k08_results",
     {"s", ".8", ".38,5,6.5", "3", ".05", ".1", ".2", "40,.75", "30,.5", "20,0"},
     "CAVI 3*S G5H10R/",
     kResultsPause},
};

TEST(RadialLineSizing, WorkedExamplesOnScreenAndPrinter) {
    for (const Example& e : kWorkedExamples) {
        SCOPED_TRACE(e.name);
        Session s;
        s.choose("2", e.answers).quit().run();
        EXPECT_FALSE(s.host().keys_exhausted());
        EXPECT_EQ(s.end().report_row, "");
        testing_support::expect_golden(std::string(e.name) + ".txt",
                                       s.transcript(s.final_pause(e.last_text, e.pause)));
    }
}

TEST(RadialLineSizing, TheWorkedExamplesShowTheirDigits) {
    Session twenty;
    twenty.choose("2", {"n", "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"}).quit().run();
    const std::string results = screen_text(twenty.last_frame_with("CAVI 3*S G5H10R/").video);
    EXPECT_NE(results.find("I= 96.82742309570312        S= 25\n"), std::string::npos) << results;
    EXPECT_NE(results.find("I= 32.27581024169922        S= 16\n"), std::string::npos);
    EXPECT_NE(results.find("PERDITA DI POTENZA PERCENTUALE= 1.166735172271729  %\n"), std::string::npos);
    EXPECT_NE(results.find("CADUTA DI TENSIONE PERCENTUALE= 1.512374997138977  %\n"), std::string::npos);
    EXPECT_NE(results.find("CAVI 3*S G5H10R/ 40\n"), std::string::npos);
    EXPECT_EQ(twenty.printed(), "");

    Session low;
    low.choose("2", {"n", "1", ".38,5,6.5", "3", ".05", ".1", ".2", "40,.75", "30,.5", "20,0"}).quit().run();
    const std::string limits = screen_text(low.last_frame_with("CADUTA PERCENTUALE=").video);
    EXPECT_NE(limits.find("PERDITA PERCENTUALE= 4.56686544418335  %\n"), std::string::npos) << limits;
    EXPECT_NE(limits.find("CADUTA PERCENTUALE= 6.783241748809814  %\n"), std::string::npos);
    EXPECT_EQ(limits.find("\nI="), std::string::npos);
}

TEST(RadialLineSizing, OpensWithToneDescriptionAndPrinterNotice) {
    Session s;
    s.choose("2", {"s", "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"}).quit().run();
    bool found = false;
    for (const auto& tone : s.host().tones())
        if (tone.divisor == 1193182 / 2000) {
            found = true;
            EXPECT_EQ(tone.end.count - tone.start.count, 16);
        }
    EXPECT_TRUE(found);

    const host::virtual_::Frame& description = s.last_frame_with("IL SEGUENTE PROGRAMMA");
    testing_support::expect_golden("radial_description.txt", screen_text(description.video));
    EXPECT_EQ(s.pause_ticks(description), 546);

    const host::virtual_::Frame& notice = s.last_frame_with("Accendi la stampante!");
    EXPECT_EQ(s.pause_ticks(notice), 36);
    // The screen is cleared before the coefficient is asked.
    EXPECT_EQ(testing_support::row_text(s.frame_after(notice).video, 1),
              "Batti il coefficiente di correzione della portata(0<x<1)");
}

TEST(RadialLineSizing, OnlyExactlySTurnsPrintingOn) {
    for (const char* answer : {"S", "si", "n", "", " s "}) {
        SCOPED_TRACE(answer);
        Session s;
        s.choose("2", {answer, "1", "20,2,2", "2", "1", "3", "2000,.5", "1000,.5"}).quit().run();
        EXPECT_EQ(s.printed(), "");
        EXPECT_FALSE(s.ever_showed("Accendi"));
        s.final_pause("CAVI 3*S G5H10R/", kResultsPause);
    }
}

// Load 2 is inductive and load 1 compensates it, so stretch 1 (304 A) has a section and stretch 2
// (480 A at 0.38 kV) has none: the run ends there and nothing of stretch 1 is shown or printed.
TEST(RadialLineSizing, NoSectionEndsAtTheStretchThatNeedsIt) {
    Session s;
    s.choose("2", {"s", "1", ".38,50,50", "2", ".05", ".1", "100,-3", "100,3"}).quit().run();
    const host::virtual_::Frame& frame =
        s.final_pause("OCCORRONO SEZIONI MAGGIORI DI 185 mm²", kNoSectionPause);
    testing_support::expect_golden("radial_no_section.txt", s.transcript(frame));
    EXPECT_EQ(screen_text(frame.video).find("\nI="), std::string::npos);
    EXPECT_EQ(s.printed().find("\nI="), std::string::npos);
    EXPECT_EQ(s.printed().find("PORTATA "), std::string::npos);

    // With K = 0 no ampacity exceeds the first stretch current.
    Session zero;
    zero.choose("2", {"n", "0", "20,2,2", "1", "1", "100,.5"}).quit().run();
    zero.final_pause("OCCORRONO SEZIONI MAGGIORI DI 185 mm²", kNoSectionPause);
}

// One load of 100 kW at 1 km and 20 kV. Were 1.732 taken as a single in the drop, the drop would
// print as 3.839999809861183E-002.
TEST(RadialLineSizing, TheConstant1732TakesPartAtDoublePrecision) {
    Session s;
    s.choose("2", {"n", "1", "20,5,5", "1", "1", "100,.5"}).quit().run();
    const std::string results = screen_text(s.final_pause("CAVI 3*S G5H10R/", kResultsPause).video);
    EXPECT_NE(results.find("I= 3.227580785751343        S= 16\n"), std::string::npos) << results;
    EXPECT_NE(results.find("PERDITA DI POTENZA PERCENTUALE= 4.562767595052719E-002  %\n"), std::string::npos);
    EXPECT_NE(results.find("CADUTA DI TENSIONE PERCENTUALE= 3.840000182390213E-002  %\n"), std::string::npos);
}

// 3117.6 kW at 20 kV with a tangent of 0 gives exactly 90 A, the corrected ampacity of 16 mm².
TEST(RadialLineSizing, ACurrentEqualToTheAmpacityTakesTheNextSection) {
    Session s;
    s.choose("2", {"n", "1", "20,5,5", "1", "1", "3117.6,0"}).quit().run();
    const std::string results = screen_text(s.final_pause("CAVI 3*S G5H10R/", kResultsPause).video);
    EXPECT_NE(results.find("I= 90         S= 25\n"), std::string::npos) << results;

    Session below;
    below.choose("2", {"n", "1", "20,5,5", "1", "1", "3117.5,0"}).quit().run();
    EXPECT_NE(screen_text(below.last_frame_with("CAVI 3*S G5H10R/").video).find("S= 16\n"),
              std::string::npos);
}

// The 20 kV example gives 1.166735172271729 % and 1.512374997138977 %: a limit equal to its total
// is exceeded, one a single step above it holds.
TEST(RadialLineSizing, ATotalEqualToItsLimitLeadsToTheLimitsBlock) {
    struct Case {
        const char* limits;
        bool accepted;
    };
    for (const Case c : {Case{"20,1.166735172271729,2", false}, Case{"20,2,1.512374997138977", false},
                         Case{"20,1.166735291481018,2", true}, Case{"20,2,1.512375116348267", true},
                         Case{"20,1.166735172271729,1.512374997138977", false}}) {
        SCOPED_TRACE(c.limits);
        Session s;
        s.choose("2", {"n", "1", c.limits, "2", "1", "3", "2000,.5", "1000,.5"}).quit().run();
        if (c.accepted)
            s.final_pause("CAVI 3*S G5H10R/", kResultsPause);
        else
            s.final_pause("CADUTA DI TENSIONE PERCENTUALE AMMESSA\n", kLimitsPause);
    }
}

TEST(RadialLineSizing, ANonStandardVoltageAsksAllThreeValuesAgain) {
    Session s;
    s.choose("2", {"s", "1", ".4,2,2", "3.0,10,10", "2", "1", "2", "200,.5", "100,.75"}).quit().run();
    const std::string screen = screen_text(s.last_frame_with("? .4,2,2").video);
    EXPECT_NE(screen.find("? .4,2,2\nBatti per V uno dei seguenti valori standard:\n0.38,3,6,10,15,20\n"
                          "Batti tensione in Kv, perdita di potenza percentuale ammessa,\n"
                          "caduta di tensione percentuale ammessa.\n? 3.0,10,10\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(
        screen_text(s.final_pause("CAVI 3*S G5H10R/", kResultsPause).video).find("CAVI 3*S G5H10R/ 11\n"),
        std::string::npos);
    const std::string printed = s.printed();
    EXPECT_NE(printed.find("TENSIONE IN Kv= .4000000059604645 \n"
                           "PERDITA DI POTENZA PERCENTUALE AMMESSA= 2  %\n"
                           "CADUTA DI TENSIONE PERCENTUALE AMMESSA= 2  %\n"
                           "TENSIONE IN Kv= 3 \n"
                           "PERDITA DI POTENZA PERCENTUALE AMMESSA= 10  %\n"
                           "CADUTA DI TENSIONE PERCENTUALE AMMESSA= 10  %\n"
                           "DISTANZE IN Km"),
              std::string::npos)
        << printed;
}

// N = 2.5: two distances and two powers are asked (the menu answers follow them at once) and two
// stretches are computed and shown.
TEST(RadialLineSizing, AFractionalLoadCountCountsTheWholeLoadsBelowIt) {
    Session s;
    s.choose("2", {"s", "1", "3,10,10", "2.5", "1", "2", "200,.5", "100,.75"}).quit().run();
    EXPECT_FALSE(s.host().keys_exhausted());
    const std::string results = screen_text(s.final_pause("CAVI 3*S G5H10R/", kResultsPause).video);
    EXPECT_EQ(count_of(results, "\nI="), 2u);
    EXPECT_NE(results.find("I= 66.84201049804688        S= 16\nI= 24.05696678161621        S= 16\n"),
              std::string::npos)
        << results;
    EXPECT_NE(results.find("PERDITA DI POTENZA PERCENTUALE= 7.368024349212646  %\n"), std::string::npos);
    EXPECT_NE(results.find("CADUTA DI TENSIONE PERCENTUALE= 6.827777862548828  %\n"), std::string::npos);
    const std::string printed = s.printed();
    EXPECT_NE(
        printed.find("NUMERO CARICHI ALIMENTATI= 2.5 \n 1 \n 2 \nPOTENZA IN Kw E TANGENTE PER OGNI CARICO\n"
                     " 200 / .5 \n 100 / .75 \n"),
        std::string::npos)
        << printed;
    EXPECT_EQ(count_of(printed, "\nI="), 2u);
}

// A stretch whose loads add up to 0 kW divides by zero when its tangent is formed; with K = 0 a
// negative current finds a row, whose section divides by zero. Nothing is asked after the loads:
// the scripted keys end with them.
TEST(RadialLineSizing, DivisionsByZeroStopTheProgram) {
    struct Case {
        const char* name;
        std::vector<std::string_view> answers;
    };
    const std::vector<Case> cases = {
        {"loads adding up to 0 kW", {"n", "1", "20,2,2", "2", "1", "2", "100,.5", "-100,.5"}},
        {"K = 0 and a negative current", {"n", "0", "20,2,2", "1", "1", "-100,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.choose("2", c.answers).run();
        EXPECT_FALSE(s.host().keys_exhausted());
        EXPECT_EQ(s.end().report_row.rfind("Error 11  at pgm-ctr: 6", 0), 0u) << s.end().report_row;
    }
}

// A count below 1 and a load of 0 kW are refused, each with its notice, and asked again; only the
// accepted values reach the printer.
TEST(RadialLineSizing, ACountBelowOneAndALoadOfZeroAreAskedAgain) {
    Session s;
    s.choose("2", {"s", "1", "20,5,5", "0", "1", "1", "0,.5", "100,.5"}).quit().run();
    EXPECT_FALSE(s.host().keys_exhausted());
    EXPECT_EQ(s.end().report_row, "");
    testing_support::expect_golden("radial_refused_count_and_load.txt",
                                   s.transcript(s.final_pause("CAVI 3*S G5H10R/", kResultsPause)));
}

// The four loads of a 0.38 kV line typed with their distances from the far end, as plans often list
// them: 0.15 km is taken for load 1, and each nearer distance after it is refused and typed again
// beyond the one before. The first stretch alone (150 m of 35 mm² at 161 A) drops more than the
// admitted 4 %: the limits block.
TEST(RadialLineSizing, DistancesTypedFromTheFarEndAreRefused) {
    Session s;
    s.choose("2", {"s", "1", ".38,5,4", "4", ".15", ".1", ".2", ".06", ".25", ".03", ".3", "40,.75", "25,.62",
                   "15,.48", "10,.33"})
        .quit()
        .run();
    EXPECT_FALSE(s.host().keys_exhausted());
    EXPECT_EQ(s.end().report_row, "");
    testing_support::expect_golden(
        "radial_distances_from_the_far_end.txt",
        s.transcript(s.final_pause("CADUTA DI TENSIONE PERCENTUALE AMMESSA\n", kLimitsPause)));
}

// The count's question comes again after each refusal; the first count of 1 or more is taken.
TEST(RadialLineSizing, EveryCountBelowOneIsRefused) {
    for (const char* count : {"0", "-2", ".5", ".9999999", ""}) {
        SCOPED_TRACE(std::string("count \"") + count + "\"");
        Session s;
        s.choose("2", {"n", "1", "20,5,5", count, "1", "1", "100,.5"}).quit().run();
        EXPECT_FALSE(s.host().keys_exhausted());
        const std::string typed = *count == '\0' ? "?" : std::string("? ") + count;
        EXPECT_NE(screen_text(s.final_pause("CAVI 3*S G5H10R/", kResultsPause).video)
                      .find("Numero carichi alimentati\n" + typed +
                            "\nIL NUMERO DEVE ESSERE ALMENO 1\nNumero carichi alimentati\n? 1\n"),
                  std::string::npos);
    }
    Session two_refusals;
    two_refusals.choose("2", {"n", "1", "20,5,5", "0", "", "1", "1", "100,.5"}).quit().run();
    EXPECT_EQ(count_of(screen_text(two_refusals.final_pause("CAVI 3*S G5H10R/", kResultsPause).video),
                       "IL NUMERO DEVE ESSERE ALMENO 1\nNumero carichi alimentati\n"),
              2u);
}

// The per-load tables take as many loads as are typed; the section steps down along the line.
TEST(RadialLineSizing, TwelveLoadsEndToEnd) {
    Session s;
    s.choose("2", {"s", "1", "20,5,5", "12"});
    for (int k = 1; k <= 12; ++k) s.line(std::to_string(k / 2) + (k % 2 ? ".5" : ""));
    for (int k = 1; k <= 12; ++k) s.line(std::to_string(100 * k) + ",.5");
    s.quit().run();
    EXPECT_FALSE(s.host().keys_exhausted());
    const host::virtual_::Frame& frame = s.final_pause("CAVI 3*S G5H10R/", kResultsPause);
    testing_support::expect_golden("radial_twelve_loads.txt", s.transcript(frame));
    EXPECT_EQ(count_of(s.printed(), "\nI="), 12u);
}

// The module alone on the devices: the values it stores, compared bit for bit.
struct Direct : testing_support::Rig {
    calc::DataTable data;
    calc::RadialLineSizingState state;

    void run() { calc::RadialLineSizing(io, data, state, shell::kOptionOf<calc::RadialLineSizingState>); }
};

// The three loads at 0.38 kV with K = 1; the stretch values are those of the last stretch.
TEST(RadialLineSizing, StoresEveryValueAsASingle) {
    Direct d;
    for (const char* answer : {"n", "1", ".38,5,6.5", "3", ".05", ".1", ".2", "40,.75", "30,.5", "20,0"})
        d.line(answer);
    d.run();
    const calc::RadialLineSizingState& s = d.state;
    EXPECT_EQ(s.voltage_class.value(), 1.0f);
    EXPECT_EQ(s.designation_number.value(), 4.0f);

    auto values = [](const std::vector<console::Single>& table) {
        std::vector<float> v;
        for (const console::Single x : table) v.push_back(x.value());
        return v;
    };
    // Entry 0 is the feeding point in the distances and unused in the other tables.
    EXPECT_EQ(values(s.distance), (std::vector<float>{0.0f, 0.05f, 0.1f, 0.2f}));
    EXPECT_EQ(values(s.stretch_length), (std::vector<float>{0.0f, 0.05f, 0.0500000007f, 0.100000001f}));
    EXPECT_EQ(values(s.load_power), (std::vector<float>{0.0f, 40.0f, 30.0f, 20.0f}));
    EXPECT_EQ(values(s.load_reactive), (std::vector<float>{0.0f, 30.0f, 15.0f, 0.0f}));
    EXPECT_EQ(values(s.stretch_current),
              (std::vector<float>{0.0f, 152.8854064941406f, 79.31435394287109f, 30.38774871826172f}));
    EXPECT_EQ(values(s.stretch_section), (std::vector<float>{0.0f, 35.0f, 16.0f, 16.0f}));

    EXPECT_EQ(s.stretch_power.value(), 20.0f);
    EXPECT_EQ(s.stretch_reactive.value(), 0.0f);
    EXPECT_EQ(s.phi.value(), 0.0f);
    EXPECT_EQ(s.cos_phi.value(), 1.0f);
    EXPECT_EQ(s.sin_phi.value(), 0.0f);
    EXPECT_EQ(s.section_row.value(), 1.0f);
    EXPECT_EQ(s.resistance.value(), s.tables.impedance(1, 2).value());
    EXPECT_EQ(s.reactance.value(), s.tables.impedance(1, 3).value());
    EXPECT_EQ(s.stretch_loss.value(), 0.4044559f);
    EXPECT_EQ(s.stretch_drop.value(), 0.00768421125f);
    EXPECT_EQ(s.total_power.value(), 90.0f);
    EXPECT_EQ(s.total_loss.value(), 4.11017895f);
    EXPECT_EQ(s.total_drop.value(), 0.0257763192f);
    EXPECT_EQ(s.total_loss_pct.value(), 4.56686544418335f);
    EXPECT_EQ(s.total_drop_pct.value(), 6.783241748809814f);
    // The tables come from the second copy of the cable items.
    EXPECT_EQ(d.data.position(), calc::kRadialCableItems + calc::kCableItemCount);
}

// A distance below the one before it (the feeding point is at 0) is refused with its notice and
// asked again, compared with the distance accepted before it, not with a refused one; an equal
// distance is a stretch of 0. The screen holds every typed row with its notice, the printer and the
// stretches only the accepted distances.
TEST(RadialLineSizing, ADistanceBelowThePreviousOneIsAskedAgain) {
    struct Case {
        const char* name;
        std::vector<std::string_view> typed;   // every distance row, refused ones included
        std::vector<bool> refused;
        std::vector<float> distance;         // accepted, entry 0 the feeding point
        std::vector<float> stretch_length;   // entry 0 unused
        const char* echo;                    // the printer's distance lines
    };
    const std::vector<Case> cases = {
        {"a negative first distance",
         {"-1", "1", "2"},
         {true, false, false},
         {0, 1, 2},
         {0, 1, 1},
         " 1 \n 2 \n"},
        {"a decrease in the middle",
         {"1", "3", "2", "2.5", "3.5"},
         {false, false, true, true, false},
         {0, 1, 3, 3.5f},
         {0, 1, 2, 0.5f},
         " 1 \n 3 \n 3.5 \n"},
        {"equal distances, the first at the feeding point",
         {"0", "1", "1"},
         {false, false, false},
         {0, 0, 1, 1},
         {0, 0, 1, 0},
         " 0 \n 1 \n 1 \n"},
        {"increasing distances",
         {".05", ".1", ".2"},
         {false, false, false},
         {0, 0.05f, 0.1f, 0.2f},
         {0, 0.05f, 0.0500000007f, 0.100000001f},
         " 5.000000074505806E-002 \n .1000000014901161 \n .2000000029802322 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = c.distance.size() - 1;
        Direct d;
        for (const char* answer : {"s", "1", "20,50,50"}) d.line(answer);
        d.line(std::to_string(n));
        for (const std::string_view typed : c.typed) d.line(typed);
        for (std::size_t k = 1; k <= n; ++k) d.line("100,.5");
        d.run();

        std::vector<float> distance, stretch_length;
        for (const console::Single x : d.state.distance) distance.push_back(x.value());
        for (const console::Single x : d.state.stretch_length) stretch_length.push_back(x.value());
        EXPECT_EQ(distance, c.distance);
        EXPECT_EQ(stretch_length, c.stretch_length);

        std::string rows = "alimentazione\n\n";
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            rows += "? " + std::string(c.typed[i]) + "\n";
            if (c.refused[i]) rows += "UNA DISTANZA NON PUO' ESSERE MINORE DELLA PRECEDENTE\n";
        }
        rows += "Batti la potenza in Kw e la tangente per ogni carico\n";
        std::string screen;
        for (const host::virtual_::Frame& frame : d.host.frames()) {
            screen = screen_text(frame.video);
            if (screen.find("Batti la potenza") != std::string::npos) break;
        }
        EXPECT_NE(screen.find(rows), std::string::npos) << screen;

        const std::string printed = testing_support::printer_text(d.host.printed());
        EXPECT_NE(printed.find("NUMERO CARICHI ALIMENTATI= " + std::to_string(n) + " \n" + c.echo +
                               "POTENZA IN Kw E TANGENTE PER OGNI CARICO\n"),
                  std::string::npos)
            << printed;
        EXPECT_NE(printed.find("CAVI 3*S G5H10R/ 40"), std::string::npos);
    }
}

}   // namespace
