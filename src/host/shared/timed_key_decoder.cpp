/*
 * Passes bytes to decoder_ and keeps one deadline for whatever it still holds; settle and end
 * differ only in whether that deadline counts.
 */
#include "host/shared/timed_key_decoder.h"

namespace host::shared {

void TimedKeyDecoder::feed(std::string_view bytes, std::vector<machine::Key>& keys) {
    if (bytes.empty()) return;
    for (const char byte : bytes) decoder_.feed(static_cast<std::uint8_t>(byte), keys);
    // Each non-empty feed that leaves bytes pending restarts the whole timeout, even for an older
    // escape.
    if (decoder_.pending()) deadline_ = now_() + std::chrono::milliseconds(KeyDecoder::kEscapeTimeoutMs);
}

std::optional<TimedKeyDecoder::Time> TimedKeyDecoder::deadline() const {
    if (!decoder_.pending()) return std::nullopt;
    return deadline_;
}

void TimedKeyDecoder::settle(std::vector<machine::Key>& keys) {
    if (decoder_.pending() && now_() >= deadline_) decoder_.time_out(keys);
}

void TimedKeyDecoder::end(std::vector<machine::Key>& keys) {
    if (decoder_.pending()) decoder_.time_out(keys);
}

}   // namespace host::shared
