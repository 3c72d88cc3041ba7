/*
 * Turns a failure into a plain number a test can compare; exceptions other than RunError pass
 * through error_of.
 */
#include "support/run_failure.h"

#include <string>

#include "console/run_error.h"

namespace testing_support {

int error_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const console::RunError& error) {
        return error.code;
    }
    return 0;
}

int report_location(std::string_view report_row) {
    constexpr std::string_view kLabel = "pgm-ctr:";
    const auto label = report_row.find(kLabel);
    if (label == std::string_view::npos) return -1;
    // std::stoi skips the blank after the label and stops at the first character that is no digit,
    // so " 5123 " gives 5123.
    return std::stoi(std::string(report_row.substr(label + kLabel.size())));
}

}   // namespace testing_support
