// Menu choice 4 on the virtual machine. The expected digits come from a separate model of the
// formulas (single-precision values, extended-precision arithmetic, each square an exact product),
// not from this program's output.

#include "calc/motor_plant_power.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/golden.h"
#include "support/session.h"
#include "support/text_search.h"

namespace {

using testing_support::line_starting;
using testing_support::screen_text;
using testing_support::Session;

// The results stay on the screen for 20 seconds before the menu comes back.
constexpr std::int64_t kResultsPause = 364;

// The screen at the pause that ends the calculation, the last one to show the results.
const host::virtual_::Frame& results_frame(const Session& s) {
    return s.final_pause("PUO' VALERE", kResultsPause);
}

struct Totals {
    std::string power;   // as printed, with its blanks
    std::string reactive;
};

Totals totals_on_screen(const Session& s) {
    const std::string screen = screen_text(results_frame(s).video);
    return {line_starting(screen, "POTENZA IMPEGNATA="),
            line_starting(screen, "POTENZA REATTIVA IMPEGNATA=")};
}

std::string power_line(std::string_view number) {
    return "POTENZA IMPEGNATA=" + std::string(number) + " Kw";
}
std::string reactive_line(std::string_view number) {
    return "POTENZA REATTIVA IMPEGNATA=" + std::string(number) + " Kvar";
}

// Both totals at the final pause, each given as its number is printed, blanks included.
void expect_totals(const Session& s, std::string_view power, std::string_view reactive) {
    const Totals totals = totals_on_screen(s);
    EXPECT_EQ(totals.power, power_line(power));
    EXPECT_EQ(totals.reactive, reactive_line(reactive));
}

TEST(MotorPlantPower, OneGroupOfFourMotorsOfFivePointFiveKwForMachineTools) {
    Session s;
    s.choose("4", {"s", "1", "5.5,4,3"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    EXPECT_FALSE(s.host().keys_exhausted());
    expect_totals(s, " 16.56470680236816 ", " 10.69974613189697 ");
    testing_support::expect_golden("motor_one_group.txt", s.transcript(results_frame(s)));
}

TEST(MotorPlantPower, SecondGroupOfPumpsBringsTheTotalsTo36Point12And20Point17) {
    Session s;
    s.choose("4", {"s", "2", "5.5,4,3", "11 2 7"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    expect_totals(s, " 36.12026214599609 ", " 20.17093658447266 ");
    testing_support::expect_golden("motor_two_groups.txt", s.transcript(results_frame(s)));
}

TEST(MotorPlantPower, OneSmallGrinderWithoutPrinting) {
    Session s;
    s.choose("4", {"n", "1", "0.25,1,1"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    EXPECT_EQ(s.printed(), "");
    expect_totals(s, " .25 ", " .2845703065395355 ");
    testing_support::expect_golden("motor_small_grinder.txt", s.transcript(results_frame(s)));
}

TEST(MotorPlantPower, NoGroupsShowsZeroTotalsAndAsksForNoGroup) {
    Session s;
    s.choose("4", {"s", "0"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    EXPECT_FALSE(s.host().keys_exhausted()) << "5 and n reached the menu, not a group line";
    expect_totals(s, " 0 ", " 0 ");
    testing_support::expect_golden("motor_no_groups.txt", s.transcript(results_frame(s)));
}

// Every one of the 63 pairs of motor size and drive type finds its rows and columns: a fault in
// any table or lookup shows in the totals.
TEST(MotorPlantPower, EverySizeWithEveryDriveType) {
    Session s;
    s.choose("4", {"n", "63"});
    for (const char* power : {"0.25", "0.55", "1.1", "2.2", "3", "5.5", "11", "22", "30"})
        for (const char* drive : {"1", "2", "3", "4", "5", "6", "7"})
            s.line(std::string(power) + ",3," + drive);
    s.quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    expect_totals(s, " 1178.689208984375 ", " 646.5853271484375 ");
}

TEST(MotorPlantPower, OneGroupCases) {
    struct Case {
        const char* group;
        const char* power;
        const char* reactive;
    };
    const Case cases[] = {
        // Simultaneity: a group of exactly a bound takes the next row; from 50 on, the last row's 0.5.
        {"11,1,7", " 12.22222232818604 ", " 5.919492244720459 "},
        {"11,2,7", " 19.55555725097656 ", " 9.471189498901367 "},
        {"11,5,7", " 48.88888931274414 ", " 23.67796897888184 "},
        {"11,6,7", " 51.33333206176758 ", " 24.86186981201172 "},
        {"11,9,7", " 77 ", " 37.29280471801758 "},
        {"11,10,7", " 79.44444274902344 ", " 38.47670745849609 "},
        {"11,19,7", " 150.9444427490234 ", " 73.10573577880859 "},
        {"11,20,7", " 122.2222290039062 ", " 59.19492340087891 "},
        {"11,49,7", " 299.4444580078125 ", " 145.0275726318359 "},
        {"11,50,7", " 305.5555725097656 ", " 147.9873199462891 "},
        {"11,120,7", " 733.3333740234375 ", " 355.1696166992188 "},
        // A typed number and a table item with the same value match, whatever their texts.
        {"5.50,4,3", " 16.56470680236816 ", " 10.69974613189697 "},
        {"5.5,4.0,3.0", " 16.56470680236816 ", " 10.69974613189697 "},
        // The drive type is taken to the nearest whole number, a half to the even one.
        {"11,2,7.4", " 19.55555725097656 ", " 9.471189498901367 "},
        {"3,1,2.5", " 1.875 ", " 1.50427782535553 "},
        {"3,1,2", " 1.875 ", " 1.50427782535553 "},
        {"3,1,3.5", " 3.75 ", " 2.324041128158569 "},
        {"3,1,4", " 3.75 ", " 2.324041128158569 "},
        {"0.55,3,2", " .8800000548362732 ", " 1.028834223747253 "},
        {"2.2,12,4", " 21.44999885559082 ", " 16.08749771118164 "},
        {"1.1,25,1", " 12.890625 ", " 11.36846256256104 "},
        {"22,3,6", " 52.79999923706055 ", " 25.57221221923828 "},
        {"30,7,5", " 130.6666717529297 ", " 66.94251251220703 "},
        // Counts are used as typed: no motors add nothing, a negative count a negative power.
        {"11,0,7", " 0 ", " 0 "},
        {"5.5,0,3", " 0 ", " 0 "},
        {"11,-2,7", "-24.44444465637207 ", " 11.83898448944092 "},
    };
    for (const Case& c : cases) {
        Session s;
        s.choose("4", {"n", "1", c.group}).quit().run();
        SCOPED_TRACE(c.group);
        EXPECT_TRUE(s.end().report_row.empty()) << s.end().report_row;
        expect_totals(s, c.power, c.reactive);
    }
}

constexpr std::string_view kPowerRefused = "POTENZA NON AMMESSA: BATTI UNO DEI VALORI ELENCATI";
constexpr std::string_view kDriveRefused = "TIPO DI AZIONAMENTO NON AMMESSO: BATTI UN NUMERO DA 1 A 7";

// Both faults on one line: the power is named. Then a drive type of 8, then a good line.
TEST(MotorPlantPower, RefusedLinesShowTheirNoticeAndReachNoPrinter) {
    Session s;
    s.choose("4", {"s", "1", "7.5,1,8", "5.5,4,8", "5.5,4,3"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty()) << s.end().report_row;
    EXPECT_FALSE(s.host().keys_exhausted());
    testing_support::expect_golden("motor_refused_lines.txt", s.transcript(results_frame(s)));
}

// A refused group line is asked again, with the same empty prompt, until a good one comes; the run
// then is that of the good line alone, on the screen and on the printer. The drive type is tested
// as typed: from just above 0.5 to just below 7.5 it counts as its nearest whole number.
TEST(MotorPlantPower, GroupLinesRefusedOrAccepted) {
    struct Case {
        const char* group;
        std::string_view notice;   // empty when the line is accepted
        const char* power = " 16.56470680236816 ";
        const char* reactive = " 10.69974613189697 ";
    };
    const Case cases[] = {
        {"4,1,3", kPowerRefused},
        {"7.5,2,7", kPowerRefused},
        {"0,1,3", kPowerRefused},
        {"4,0,3", kPowerRefused},
        {"-5.5,1,3", kPowerRefused},
        {"1E30,1,3", kPowerRefused},
        {"5.5,4,0", kDriveRefused},
        {"5.5,4,0.49", kDriveRefused},
        {"5.5,4,0.5", kDriveRefused},
        {"0.25,1,0.51", "", " .25 ", " .2845703065395355 "},
        {"11,2,7.49", "", " 19.55555725097656 ", " 9.471189498901367 "},
        {"5.5,4,7.5", kDriveRefused},
        {"5.5,4,8", kDriveRefused},
        {"5.5,4,10", kDriveRefused},
        {"5.5,4,32768", kDriveRefused},
        {"5.5,4,1E30", kDriveRefused},
        {"5.5,4,-3", kDriveRefused},
        {"5.5,0,-3", kDriveRefused},
    };
    Session good;
    good.choose("4", {"s", "1", "5.5,4,3"}).quit().run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        Session s;
        if (c.notice.empty())
            s.choose("4", {"s", "1", c.group});
        else
            s.choose("4", {"s", "1", c.group, "5.5,4,3"});
        s.quit().run();
        EXPECT_TRUE(s.end().report_row.empty()) << s.end().report_row;
        EXPECT_FALSE(s.host().keys_exhausted());
        expect_totals(s, c.power, c.reactive);
        const std::string screen = screen_text(results_frame(s).video);
        if (c.notice.empty()) {
            EXPECT_FALSE(s.ever_showed("NON AMMESS"));
        } else {
            EXPECT_NE(
                screen.find("? " + std::string(c.group) + "\n" + std::string(c.notice) + "\n? 5.5,4,3\n"),
                std::string::npos)
                << screen;
            EXPECT_EQ(s.printed(), good.printed());
        }
    }
}

// A typed number too large for a single still ends the run with the overflow report.
TEST(MotorPlantPower, ANumberBeyondASingleEndsWithOverflow) {
    Session s;
    s.choose("4", {"n", "1", "5.5,1,1E39"}).quit().run();
    EXPECT_TRUE(s.end().report_row.starts_with("Error 6  at pgm-ctr: ")) << s.end().report_row;
}

TEST(MotorPlantPower, FractionalGroupCountRunsTheWholeGroupsBelowIt) {
    Session s;
    s.choose("4", {"s", "2.5", "5.5,4,3", "11,2,7"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    EXPECT_FALSE(s.host().keys_exhausted()) << "a third group line would have taken the 5";
    EXPECT_EQ(totals_on_screen(s).power, power_line(" 36.12026214599609 "));
    EXPECT_NE(s.printed().find("NUMERO GRUPPI 2.5 \n"), std::string::npos);

    Session negative;
    negative.choose("4", {"n", "-1"}).quit().run();
    EXPECT_FALSE(negative.host().keys_exhausted());
    EXPECT_EQ(totals_on_screen(negative).power, power_line(" 0 "));
}

TEST(MotorPlantPower, OnlyExactlySTurnsPrintingOn) {
    for (const char* answer : {"S", "", "s ", "si", "n"}) {
        Session s;
        s.choose("4", {answer, "1", "5.5,4,3"}).quit().run();
        SCOPED_TRACE(answer);
        EXPECT_EQ(s.printed(), "");
        EXPECT_EQ(totals_on_screen(s).power, power_line(" 16.56470680236816 "));
        EXPECT_FALSE(s.ever_showed("Accendi la stampante!"));
    }
    Session s;
    s.choose("4", {" s", "1", "5.5,4,3"}).quit().run();
    EXPECT_NE(s.printed(), "");
    EXPECT_NE(screen_text(s.last_frame_with("Accendi la stampante!").video).find("Accendi"),
              std::string::npos);
}

TEST(MotorPlantPower, EntryToneDescriptionForTwentySecondsAndTheFinalPause) {
    Session s;
    s.choose("4", {"s", "1", "5.5,4,3"}).quit().run();
    const auto& tones = s.host().tones();
    // 4000 Hz for half a tick: 16 of the schedule's 1/32 ticks.
    const auto entry = std::find_if(tones.begin(), tones.end(), [](const auto& t) {
        return t.divisor == 1193182 / 4000 && t.end.count - t.start.count == 16;
    });
    EXPECT_NE(entry, tones.end());

    const host::virtual_::Frame& description = s.last_frame_with("IL SEGUENTE PROGRAMMA EFFETTUA IL CALCOLO");
    EXPECT_NE(screen_text(s.frame_after(description).video).find("Vuoi stampare i risultati(s/n)?"),
              std::string::npos);
    EXPECT_EQ(s.pause_ticks(description), 364);   // 20 s
    const host::virtual_::Frame& printer_on = s.last_frame_with("Accendi la stampante!");
    EXPECT_NE(screen_text(s.frame_after(printer_on).video).find("E POTENZA, BATTI IL NUMERO DI GRUPPI"),
              std::string::npos);
    EXPECT_EQ(s.pause_ticks(printer_on), 36);   // 2 s
    results_frame(s);                           // 20 s, then the menu
    testing_support::expect_golden("motor_description.txt", screen_text(description.video));
}

TEST(MotorPlantPower, ReadsTheTablesAgainAtEachRun) {
    Session s;
    s.choose("4", {"n", "1", "5.5,4,3"}).choose("4", {"n", "1", "0.25,1,1"}).quit().run();
    EXPECT_TRUE(s.end().report_row.empty());
    EXPECT_EQ(totals_on_screen(s).reactive, reactive_line(" .2845703065395355 "));
}

}   // namespace
