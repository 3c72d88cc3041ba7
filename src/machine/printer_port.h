#pragma once
// Printer port 1: the status the printer reports after each byte it is sent.

#include <cstdint>

namespace machine {

struct PrinterStatus {
    bool out_of_paper = false;
    bool io_error = false;
    bool time_out = false;
    constexpr bool ready() const { return !out_of_paper && !io_error && !time_out; }
    constexpr bool operator==(const PrinterStatus&) const = default;
};

}   // namespace machine
