#include "host/terminal/printing/cups_status.h"

namespace host::terminal {

namespace {

// A state reason is a keyword with an optional severity suffix: "media-empty-error",
// "media-needed", "toner-low-report", "paused".
bool is_reason(std::string_view reason, std::string_view keyword) {
    if (!reason.starts_with(keyword)) return false;
    const std::string_view rest = reason.substr(keyword.size());
    return rest.empty() || rest == "-error" || rest == "-warning" || rest == "-report";
}

template <typename Visit>
void for_each_reason(std::string_view reasons, Visit visit) {
    while (!reasons.empty()) {
        const std::size_t comma = reasons.find(',');
        std::string_view reason = reasons.substr(0, comma);
        while (reason.starts_with(' ')) reason.remove_prefix(1);
        while (reason.ends_with(' ')) reason.remove_suffix(1);
        visit(reason);
        if (comma == std::string_view::npos) break;
        reasons.remove_prefix(comma + 1);
    }
}

}   // namespace

machine::PrinterStatus destination_status(const DestinationReport& report) {
    bool needs_paper = false;
    bool faulty = false;
    for_each_reason(report.reasons, [&](std::string_view reason) {
        if (is_reason(reason, "media-empty") || is_reason(reason, "media-needed"))
            needs_paper = true;
        else if (reason.ends_with("-error"))
            faulty = true;
    });
    if (needs_paper) return kOutOfPaper;
    // A stopped ("paused") queue that accepts jobs holds them until it is started again.
    if (faulty || report.accepting == "false") return kRefused;
    return kPrinterReady;
}

}   // namespace host::terminal
