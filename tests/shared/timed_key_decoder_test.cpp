// The escape timeout on a clock the test moves: a lone Escape byte is the Escape key once the
// timeout has passed and not before, a sequence completed within it is its key alone, each burst
// that leaves bytes pending starts the timeout again, and the end of input settles them at once.

#include "host/shared/timed_key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/keys.h"

namespace {

using host::shared::TimedKeyDecoder;
using machine::Key;
using testing_support::kEscape;
using testing_support::kLeft;
using namespace std::chrono_literals;

const TimedKeyDecoder::Time t0{std::chrono::seconds(1000)};
constexpr auto kTimeout = std::chrono::milliseconds(host::shared::KeyDecoder::kEscapeTimeoutMs);
TimedKeyDecoder::Time now = t0;

class TimedKeyDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { now = t0; }

    TimedKeyDecoder decoder_{[] { return now; }};
    std::vector<Key> keys_;
};

TEST_F(TimedKeyDecoderTest, ALoneEscapeIsTheKeyOnceTheTimeoutHasPassed) {
    EXPECT_EQ(decoder_.deadline(), std::nullopt) << "nothing held";
    decoder_.feed("\x1b", keys_);
    EXPECT_EQ(decoder_.deadline(), t0 + kTimeout);
    now = t0 + kTimeout - 1ms;
    decoder_.settle(keys_);
    EXPECT_TRUE(keys_.empty()) << "still the start of a sequence";
    now = t0 + kTimeout;
    decoder_.settle(keys_);
    EXPECT_EQ(keys_, std::vector<Key>{kEscape});
    EXPECT_EQ(decoder_.deadline(), std::nullopt);
    decoder_.settle(keys_);
    EXPECT_EQ(keys_.size(), 1U) << "settled once";
}

TEST_F(TimedKeyDecoderTest, EachBurstThatLeavesBytesPendingStartsTheTimeoutAgain) {
    decoder_.feed("\x1b", keys_);
    now = t0 + kTimeout - 10ms;
    decoder_.feed("", keys_);
    EXPECT_EQ(decoder_.deadline(), t0 + kTimeout) << "no bytes, no new start";
    decoder_.feed("[", keys_);
    EXPECT_EQ(decoder_.deadline(), now + kTimeout);
    now = t0 + kTimeout + 10ms;
    decoder_.settle(keys_);
    EXPECT_TRUE(keys_.empty()) << "the sequence has its own timeout from its last byte";
    decoder_.feed("D", keys_);
    EXPECT_EQ(keys_, std::vector<Key>{kLeft}) << "its key alone, no Escape";
    EXPECT_EQ(decoder_.deadline(), std::nullopt);
}

TEST_F(TimedKeyDecoderTest, TheEndOfInputSettlesWhatIsHeldAtOnce) {
    decoder_.end(keys_);
    EXPECT_TRUE(keys_.empty());
    decoder_.feed("\x1b", keys_);
    decoder_.end(keys_);
    EXPECT_EQ(keys_, std::vector<Key>{kEscape});
    EXPECT_EQ(decoder_.deadline(), std::nullopt);
}

}   // namespace
