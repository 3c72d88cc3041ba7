#pragma once
// What every host's doors (machine/host.h) must do, as one typed test suite that each host's test
// instantiates with an adapter of its own: the end requested ends every wait; a wait ends at its
// deadline, and a typed-ahead key ends a wait for a key before it; the end of input comes only
// once the keys typed before it have been read; a printer that took every byte ends its job
// ready; the display shows what was presented last.
//
// An adapter `Doors` is default-constructible and has:
//   machine::Host host();
//   static constexpr bool kTakesKeys: a test can type keys ahead, `type_ahead(keys)`, and end the
//     input after them, `end_input()` (without it, the input is at its end from the start);
//   and, for the screen's suite, `shown()`: the text of the screen it shows.
// Every host runs HostDoors; a host that takes keys runs KeyDoors too, and one whose screen a test
// can see runs ScreenDoors.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "support/keys.h"

namespace testing_support {

template <typename Doors>
class DoorsTest : public testing::Test {
protected:
    void wait_for_key(std::optional<machine::TickUnits> deadline) {
        doors.host().keys.wait(keyboard, deadline, true);
    }
    machine::TickUnits now() { return doors.host().clock.now(); }
    static machine::TickUnits later(machine::TickUnits from, std::int64_t ticks) {
        return {from.count + ticks * machine::kUnitsPerTick};
    }
    static void write_row(machine::VideoMemory& video, int row, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            video.write(row, 1 + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
    }
    // About an hour of the clock: a host that waited for it would hold the test for an hour.
    static constexpr std::int64_t kHourTicks = 18 * 60 * 60;

    Doors doors;
    machine::Keyboard keyboard;
};

template <typename Doors>
class HostDoors : public DoorsTest<Doors> {};
template <typename Doors>
class KeyDoors : public DoorsTest<Doors> {};
template <typename Doors>
class ScreenDoors : public DoorsTest<Doors> {};

TYPED_TEST_SUITE_P(HostDoors);
TYPED_TEST_SUITE_P(KeyDoors);
TYPED_TEST_SUITE_P(ScreenDoors);

TYPED_TEST_P(HostDoors, TheEndRequestedEndsEveryWaitAtOnce) {
    this->keyboard.request_end();
    const machine::TickUnits far = TestFixture::later(this->now(), TestFixture::kHourTicks);
    auto& keys = this->doors.host().keys;
    keys.wait(this->keyboard, far, false);
    keys.wait(this->keyboard, far, true);
    keys.wait(this->keyboard, std::nullopt, true);
    keys.wait(this->keyboard, std::nullopt, false);
    EXPECT_TRUE(this->keyboard.end_requested());
}

TYPED_TEST_P(HostDoors, AWaitEndsAtItsDeadline) {
    const machine::TickUnits deadline = TestFixture::later(this->now(), 2);
    // A wait may end early (a signal, a key); the machine then waits again, as here.
    for (int round = 0; round < 1000 && this->now() < deadline; ++round)
        this->doors.host().keys.wait(this->keyboard, deadline, false);
    EXPECT_GE(this->now(), deadline);
    EXPECT_FALSE(this->keyboard.break_requested()) << "a wait for the clock reads no input's end";
}

TYPED_TEST_P(KeyDoors, AKeyTypedAheadEndsAWaitForAKeyBeforeItsDeadline) {
    this->doors.type_ahead({printable('7')});
    const machine::TickUnits far = TestFixture::later(this->now(), TestFixture::kHourTicks);
    this->wait_for_key(far);
    EXPECT_EQ(this->keyboard.pop(), printable('7'));
    EXPECT_LT(this->now(), far);
}

TYPED_TEST_P(HostDoors, TheInputEndsOnlyAfterTheKeysTypedAheadAreRead) {
    std::vector<machine::Key> typed;
    if constexpr (TypeParam::kTakesKeys) {
        typed = {printable('1'), printable('2'), kBackspace, printable('3'), kEnter};
        this->doors.type_ahead(typed);
        this->doors.end_input();
    }
    // As the line reader reads: a key at a time, a wait whenever the buffer is empty, until the
    // break request that the end of input raises.
    std::vector<machine::Key> read;
    for (int round = 0; round < 100 && !this->keyboard.break_requested(); ++round) {
        this->wait_for_key(std::nullopt);
        if (this->keyboard.break_requested()) break;
        while (const std::optional<machine::Key> key = this->keyboard.pop()) read.push_back(*key);
    }
    EXPECT_TRUE(this->keyboard.break_requested()) << "the end of input asks for the break";
    EXPECT_FALSE(this->keyboard.has_key()) << "the break came with typed keys still unread";
    EXPECT_EQ(read, typed) << "every key typed ahead is read before the input ends";
}

TYPED_TEST_P(HostDoors, APrinterThatTookEveryByteEndsItsJobReady) {
    machine::PrinterSink& printer = this->doors.host().printer;
    EXPECT_TRUE(printer.end_job().ready()) << "a job with nothing printed";
    for (const char byte : std::string_view("RISULTATI\r\n")) {
        const machine::PrinterStatus status = printer.send(static_cast<std::uint8_t>(byte));
        ASSERT_TRUE(status.ready()) << "byte " << int{byte};
    }
    EXPECT_TRUE(printer.end_job().ready());
    EXPECT_TRUE(printer.send('\n').ready()) << "the next job";
    EXPECT_TRUE(printer.end_job().ready());
}

TYPED_TEST_P(ScreenDoors, TheScreenShowsWhatWasPresentedLast) {
    machine::VideoMemory video;
    TestFixture::write_row(video, 1, "PRIMO");
    machine::Display& display = this->doors.host().display;
    display.present(video);
    display.present(video);   // the same screen again: nothing new
    video.clear();
    TestFixture::write_row(video, 2, "SECONDO");
    display.present(video);
    const std::string shown = this->doors.shown();
    EXPECT_NE(shown.find("SECONDO"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PRIMO"), std::string::npos) << shown;
}

REGISTER_TYPED_TEST_SUITE_P(HostDoors, TheEndRequestedEndsEveryWaitAtOnce, AWaitEndsAtItsDeadline,
                            TheInputEndsOnlyAfterTheKeysTypedAheadAreRead,
                            APrinterThatTookEveryByteEndsItsJobReady);
REGISTER_TYPED_TEST_SUITE_P(KeyDoors, AKeyTypedAheadEndsAWaitForAKeyBeforeItsDeadline);
REGISTER_TYPED_TEST_SUITE_P(ScreenDoors, TheScreenShowsWhatWasPresentedLast);

}   // namespace testing_support
