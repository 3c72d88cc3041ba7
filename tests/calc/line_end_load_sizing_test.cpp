#include "calc/line_end_load_sizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/calculations.h"
#include "support/golden.h"
#include "support/run_failure.h"
#include "support/session.h"

// Expected digits come from a separate computation of each formula in x87 long double with every
// named value rounded to float, not from this program's output.

namespace {

using testing_support::row_text;
using testing_support::screen_text;
using testing_support::Session;

// The 15-second pause that ends the calculation, in whole clock ticks.
constexpr std::int64_t kFinalPause = 273;

struct Example {
    const char* name;
    const char* K;
    const char* line_data;
    const char* limits;
    const char* last_text;   // the last text on the screen
};

// Four reference lines: the 120 mm² line at 0.38 kV, the same with wide limits (70 mm²), with
// tight limits (no section suffices) and the 10 kV line with K = 0.8.
constexpr Example kExamples[] = {
    {"line_end_038kv_120", "1", "0.2,100,0.38,.75", "5,4", "CADUTA TENSIONE PERCENTUALE="},
    {"line_end_038kv_70", "1", "0.2,100,0.38,.75", "10,10", "CADUTA TENSIONE PERCENTUALE="},
    {"line_end_038kv_advice", "1", "0.2,100,0.38,.75", "1,1", "RIFASARE SE"},
    {"line_end_10kv_120", ".8", "5,2000,10,.5", "3,4", "CADUTA TENSIONE PERCENTUALE="},
};

TEST(LineEndLoadSizing, ReferenceLinesOnScreenAndPrinter) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.name);
        Session printing;
        printing.choose("1", {"s", e.K, e.line_data, e.limits}).quit().run();
        EXPECT_TRUE(printing.end().report_row.empty());
        EXPECT_FALSE(printing.host().keys_exhausted());
        const std::string screen = screen_text(printing.final_pause(e.last_text, kFinalPause).video);
        testing_support::expect_golden(std::string(e.name) + "_screen.txt", screen);
        testing_support::expect_golden(std::string(e.name) + "_printer.txt", printing.printed());
        EXPECT_EQ(printing.host().print_jobs(), 1u);

        // Without printing the screen is the same and the printer receives nothing at all.
        Session quiet;
        quiet.choose("1", {"n", e.K, e.line_data, e.limits}).quit().run();
        EXPECT_EQ(screen_text(quiet.final_pause(e.last_text, kFinalPause).video), screen);
        EXPECT_TRUE(quiet.host().printed().empty());
    }
}

TEST(LineEndLoadSizing, DescriptionScreenAndPauses) {
    Session s;
    s.choose("1", {"s", "1", "0.2,100,0.38,.75", "5,4"}).quit().run();
    const host::virtual_::Frame& description = s.last_frame_with("I DATI IN USCITA SONO:");
    testing_support::expect_golden("line_end_description.txt", screen_text(description.video));
    const host::virtual_::Frame& question = s.frame_after(description);
    EXPECT_EQ(row_text(question.video, 1), "Vuoi stampare i risultati(s/n)?");
    EXPECT_EQ(s.pause_ticks(description), 546);

    const host::virtual_::Frame& printer_on = s.last_frame_with("Accendi la stampante!");
    EXPECT_EQ(row_text(printer_on.video, 2), "Accendi la stampante!");
    const host::virtual_::Frame& coefficient = s.frame_after(printer_on);
    EXPECT_EQ(row_text(coefficient.video, 1), "Batti il coefficiente di correzione della portata(0<x<1)");
    EXPECT_EQ(row_text(coefficient.video, 2), "?");
    EXPECT_EQ(s.pause_ticks(printer_on), 36);

    // The entry tone, 1000 Hz for half a tick, is the first tone after the menu's, which it follows
    // without a gap, and sounds while the description is shown.
    const auto& tones = s.host().tones();
    const auto entry =
        std::find_if(tones.begin(), tones.end(), [](const auto& t) { return t.divisor == 1193182 / 1000; });
    ASSERT_NE(entry, tones.end());
    ASSERT_NE(entry, tones.begin());
    EXPECT_EQ(std::prev(entry)->divisor, 1193182 / 2500);
    EXPECT_EQ(entry->start, std::prev(entry)->end);
    EXPECT_EQ(entry->end.count - entry->start.count, 16);
    EXPECT_LT(entry->start, question.at);
}

TEST(LineEndLoadSizing, OnlyExactlySTurnsPrintingOn) {
    for (const char* answer : {"S", "si", "n", "", "s "}) {
        Session s;
        s.choose("1", {answer, "1", "0.2,100,0.38,.75", "5,4"}).quit().run();
        EXPECT_TRUE(s.host().printed().empty()) << '"' << answer << '"';
        EXPECT_FALSE(s.ever_showed("Accendi")) << '"' << answer << '"';
        const std::string screen = screen_text(s.last_frame_with("SEZIONE=").video);
        EXPECT_NE(screen.find("SEZIONE= 120  mm²\n"), std::string::npos) << '"' << answer << '"';
    }
    Session s;   // leading blanks are skipped: this is "s"
    s.choose("1", {"  s", "1", "0.2,100,0.38,.75", "5,4"}).quit().run();
    EXPECT_NE(s.printed().find("SEZIONE= 120  mm²\n"), std::string::npos);
}

TEST(LineEndLoadSizing, AVoltageAtTheThresholdIsRefusedBeforeTheLimitsAreAsked) {
    Session s;
    s.choose("1", {"s", "1", "9,400,3,.75", "0.2,100,0.38,.75", "5,4"}).quit().run();
    const std::string screen = screen_text(s.final_pause("CADUTA TENSIONE PERCENTUALE=", kFinalPause).video);
    testing_support::expect_golden("line_end_threshold_screen.txt", screen);
    // The refused data never reach the printer; the accepted ones do.
    testing_support::expect_golden("line_end_038kv_120_printer.txt", s.printed());
}

TEST(LineEndLoadSizing, ANonStandardVoltageIsRefusedAfterTheLimitsAndAllSixValuesAreAskedAgain) {
    Session s;
    s.choose("1", {"s", "1", "0.2,100,0.4,.75", "7,7", "0.2,100,0.38,.75", "5,4"}).quit().run();
    const std::string screen = screen_text(s.final_pause("CADUTA TENSIONE PERCENTUALE=", kFinalPause).video);
    testing_support::expect_golden("line_end_standard_voltage_screen.txt", screen);
    // The second pair of limits (5, 4) is the one used: with 7 % admitted the section would be 95.
    testing_support::expect_golden("line_end_038kv_120_printer.txt", s.printed());
}

struct Boundary {
    const char* what;
    const char* K;
    const char* line_data;
    const char* limits;
    const char* section_row;   // the SEZIONE row on the screen, or "" for the advice
};

// Currents of exactly 210 A at 0.38 kV and 156 A at 6 kV with K = 0.8 (TA = 0, so cos_phi = 1)
// and the single just below each: P = 138.213593 gives 210, 138.213577 gives 209.99997;
// P = 1621.15198 gives 156, 1621.15186 gives 155.99998.
constexpr Boundary kBoundaries[] = {
    {"ampacity equal to the current", "1", "0.01,138.213593,0.38,0", "100,100", "SEZIONE= 70  mm²"},
    {"current just below the ampacity", "1", "0.01,138.213577,0.38,0", "100,100", "SEZIONE= 50  mm²"},
    {"K = 0.8: 156 A at 6 kV", ".8", "0.01,1621.15198,6,0", "100,100", "SEZIONE= 70  mm²"},
    {"K = 0.8: just below 156 A", ".8", "0.01,1621.15186,6,0", "100,100", "SEZIONE= 50  mm²"},
    {"no load, drop admitted 0", "1", "1,0,3,0", "1,0", "SEZIONE= 16  mm²"},
    {"no load, loss admitted 0", "1", "1,0,3,0", "0,5", ""},
    {"no load, negative drop admitted", "1", "1,0,3,0", "1,-1", ""},
    {"K = 0", "0", "0.2,100,0.38,.75", "100,100", ""},
    {"K = 0.6: the section is the single below 120", ".6", "0.2,100,0.38,.75", "5,4",
     "SEZIONE= 119.9999923706055  mm²"},
    {"K above 1", "2", "0.2,100,0.38,.75", "5,4", "SEZIONE= 120  mm²"},
    {"negative K", "-1", "0.2,100,0.38,.75", "100,100", ""},
    {"V written as 0.380", "1", "0.2,100,0.380,.75", "5,4", "SEZIONE= 120  mm²"},
    {"current above every ampacity", "1", "0.01,1000,0.38,.75", "100,100", ""},
};

TEST(LineEndLoadSizing, Boundaries) {
    for (const Boundary& b : kBoundaries) {
        SCOPED_TRACE(b.what);
        Session s;
        s.choose("1", {"n", b.K, b.line_data, b.limits}).quit().run();
        ASSERT_TRUE(s.end().report_row.empty()) << s.end().report_row;
        if (*b.section_row == '\0') {
            const std::string screen = screen_text(s.final_pause("RIFASARE SE", kFinalPause).video);
            EXPECT_EQ(screen.find("SEZIONE="), std::string::npos);
            EXPECT_NE(screen.find("DEVI IMPIEGARE DUE CAVI IN PARALLELO O AUMENTARE LA TENSIONE O\n"
                                  "RIFASARE SE IL F.D.P. E'<0.9\n"),
                      std::string::npos);
        } else {
            const std::string screen =
                screen_text(s.final_pause("CADUTA TENSIONE PERCENTUALE=", kFinalPause).video);
            EXPECT_NE(screen.find(std::string(b.section_row) + "\n"), std::string::npos) << screen;
        }
    }
}

TEST(LineEndLoadSizing, TheDesignationShowsTheSectionAndTheVoltageClassNumber) {
    struct Case {
        const char* K;
        const char* line_data;
        const char* designation;
    };
    for (const Case c : {Case{"1", "0.01,10,3,0", "SIGLA DEL CAVO:3* 16 G5H10R/ 11"},
                         Case{"1", "0.01,10,20,0", "SIGLA DEL CAVO:3* 16 G5H10R/ 40"},
                         Case{".6", "0.2,100,0.38,.75", "SIGLA DEL CAVO:3* 119.9999923706055 G5H10R/ 4"}}) {
        Session s;
        s.choose("1", {"n", c.K, c.line_data, "5,4"}).quit().run();
        EXPECT_NE(screen_text(s.last_frame_with("SIGLA").video).find(std::string(c.designation) + "\n"),
                  std::string::npos)
            << c.designation;
    }
}

TEST(LineEndLoadSizing, ArithmeticFailuresEndTheRunInTheModule) {
    struct Case {
        const char* what;
        std::vector<std::string_view> answers;   // after the menu choice; the run ends in the module
        const char* error;
    };
    const Case cases[] = {
        {"square root of a negative L x P", {"n", "1", "-1,100,3,.75"}, "Error 5  at pgm-ctr:"},
        {"1E39 typed for K", {"n", "1E39"}, "Error 6  at pgm-ctr:"},
        {"1E39 typed for P", {"n", "1", "1,1E39,3,0"}, "Error 6  at pgm-ctr:"},
        // A negative current is carried by row 1 of the zeroed tables; its section is 0 / 0.
        {"K = 0 once a row has been found", {"n", "0", "-1,-100,3,0", "5,4"}, "Error 11  at pgm-ctr:"},
    };
    int previous_location = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.choose("1", c.answers).run();
        EXPECT_FALSE(s.host().keys_exhausted());
        EXPECT_EQ(s.end().report_row.rfind(c.error, 0), 0u) << s.end().report_row;
        const int location = testing_support::report_location(s.end().report_row);
        EXPECT_GT(location, 5000);
        EXPECT_LT(location, 6000);
        EXPECT_NE(location, previous_location);   // each failing place has its own number
        previous_location = location;
        EXPECT_FALSE(s.ever_showed("SEZIONE="));
    }
}

TEST(LineEndLoadSizing, APrinterWithoutPaperStopsTheRunBeforeTheResultsAreShown) {
    Session s;
    s.host().fail_printer_at(0, machine::PrinterStatus{.out_of_paper = true});
    s.choose("1", {"s", "1", "0.2,100,0.38,.75", "5,4"}).run();
    EXPECT_EQ(s.end().report_row.rfind("Error 27  at pgm-ctr:", 0), 0u) << s.end().report_row;
    EXPECT_FALSE(s.ever_showed("SEZIONE="));
}

// The module alone on the devices: the values it stores, compared bit for bit.
struct Direct : testing_support::Rig {
    calc::DataTable data;
    calc::LineEndLoadSizingState state;

    void run() { calc::LineEndLoadSizing(io, data, state, shell::kOptionOf<calc::LineEndLoadSizingState>); }
};

TEST(LineEndLoadSizing, StoresEveryValueAsASingle) {
    Direct d;
    for (const char* answer : {"n", "1", "0.2,100,0.38,.75", "5,4"}) d.line(answer);
    d.run();
    const calc::LineEndLoadSizingState& s = d.state;
    EXPECT_FALSE(s.print_results);
    EXPECT_EQ(s.required_voltage.value(), 0.223606795f);
    EXPECT_EQ(s.voltage_class.value(), 1.0f);
    EXPECT_EQ(s.designation_number.value(), 4.0f);
    EXPECT_EQ(s.phi.value(), 0.643501103f);
    EXPECT_EQ(s.cos_phi.value(), 0.800000012f);
    // V x 1.732 x cos_phi, stored before the division: the unrounded product gives another current.
    EXPECT_EQ(s.divisor.value(), 0.526528001f);
    EXPECT_EQ(s.current.value(), 189.923416f);
    EXPECT_EQ(s.line_factor.value(), 13.8504162f);
    EXPECT_EQ(s.section_row.value(), 7.0f);
    EXPECT_EQ(s.section.value(), 120.0f);
    EXPECT_EQ(s.resistance.value(), d.state.tables.impedance(7, 2).value());
    EXPECT_EQ(s.reactance.value(), d.state.tables.impedance(7, 3).value());
    EXPECT_EQ(s.loss_pct.value(), 4.17676592f);
    EXPECT_EQ(s.drop_pct.value(), 3.44182825f);
    // The tables come from the first copy of the cable items.
    EXPECT_EQ(d.data.position(), calc::kLineEndCableItems + calc::kCableItemCount);
}

TEST(LineEndLoadSizing, TheDivisorIsRoundedBeforeTheCurrentIsComputed) {
    // P = 1 kW at 3 kV with TA = 1: P / single(V x 1.732 x cos_phi) is 0.272173494, while dividing
    // by the unrounded product would give 0.272173524 and by V x sqrt(3) x cos_phi 0.272165537.
    Direct d;
    for (const char* answer : {"n", "1", "1,1,3,1", "5,4"}) d.line(answer);
    d.run();
    EXPECT_EQ(d.state.divisor.value(), 3.67412686f);
    EXPECT_EQ(d.state.current.value(), 0.272173494f);
}

}   // namespace
