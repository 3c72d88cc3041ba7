#pragma once
// How a failure shows in a test: the error number a step ends the run with, and the location
// number of the report row the shell writes ("Error 11  at pgm-ctr: 5123 ").

#include <functional>
#include <string_view>

namespace testing_support {

// The error number of the RunError that `step` throws, or 0 when it completes.
int error_of(const std::function<void()>& step);

// The location after "pgm-ctr:" in a report row, or -1 when the row has none.
int report_location(std::string_view report_row);

}   // namespace testing_support
