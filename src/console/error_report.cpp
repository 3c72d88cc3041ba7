/*
 * Builds the failure row, shows it on a fresh line in the default colour with the cursor hidden,
 * and hands the same row and the error code to the end sequence, which does not return.
 */
#include "console/error_report.h"

#include <cstddef>
#include <cstdint>

#include "console/end_program.h"
#include "console/number_format.h"

namespace console {

std::string error_report_row(const RunError& error) {
    // format_number brings its own blanks: error 5 at location 6012 gives "Error 5  at pgm-ctr:
    // 6012 ".
    return "Error" + format_number(static_cast<float>(error.code)) +
           " at pgm-ctr:" + format_number(static_cast<float>(error.location));
}

void report_error(Io& io, const RunError& error) {
    auto& video = io.machine().video;
    video.show_cursor(false);
    video.set_color(machine::kDefaultColor);
    io.console.new_line();
    // Written at the cursor without the line-end-first rule: the row is shorter than a line.
    const std::string row = error_report_row(error);
    // The column is worked out from the cursor on each pass, so this relies on write leaving the
    // cursor in place.
    for (std::size_t i = 0; i < row.size(); ++i)
        video.write(video.cursor_row(), video.cursor_column() + static_cast<int>(i),
                    static_cast<std::uint8_t>(row[i]));
    end_program(io.machine(), {row, error.code});
}

}   // namespace console
