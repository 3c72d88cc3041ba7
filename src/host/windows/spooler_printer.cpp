#include "host/windows/spooler_printer.h"

#include <vector>

#include "host/windows/spooler_status.h"

namespace host::windows {

namespace {

constexpr std::size_t kFlushBytes = 4096;

// A default printer that could not be had: ready, with no printer, when there is none at all.
machine::PrinterStatus unopened(DWORD error) {
    return no_printer_at_all(error) ? kPrinterReady : kNoAnswer;
}

}   // namespace

SpoolerPrinter::~SpoolerPrinter() {
    end_job();
}

machine::PrinterStatus SpoolerPrinter::send(std::uint8_t byte) {
    if (!job_open_ && !keeping_ && failure_.ready()) failure_ = open_job();
    if (!failure_.ready()) return failure_;
    text_.feed(byte, job_text_);
    if (keeping_) {
        if (byte == '\n') keep_text();
        return kPrinterReady;
    }
    if (byte == '\n' || job_text_.size() - sent_ >= kFlushBytes) return flush();
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::open_job() {
    const machine::PrinterStatus status = open_printer();
    // No printer at all: the printout is kept.
    if (status.ready() && printer_ == nullptr) {
        keeping_ = true;
        return kPrinterReady;
    }
    return status.ready() ? start_document() : status;
}

machine::PrinterStatus SpoolerPrinter::open_printer() {
    DWORD length = 0;
    GetDefaultPrinterW(nullptr, &length);
    std::wstring name(length, L'\0');
    if (length == 0 || !GetDefaultPrinterW(name.data(), &length)) return unopened(GetLastError());
    name.resize(length - 1);
    if (!OpenPrinterW(name.data(), &printer_, nullptr)) {
        printer_ = nullptr;
        return unopened(GetLastError());
    }
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::start_document() {
    DWORD needed = 0;
    GetPrinterW(printer_, 2, nullptr, 0, &needed);
    if (needed > 0) {
        std::vector<BYTE> info(needed);
        if (GetPrinterW(printer_, 2, info.data(), needed, &needed)) {
            const auto* printer = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
            const machine::PrinterStatus status = spooler_status(printer->Status, printer->Attributes);
            if (!status.ready()) {
                close_printer();
                return status;
            }
        }
    }
    wchar_t document[] = L"orvanto";
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W info{document, nullptr, raw};
    if (StartDocPrinterW(printer_, 1, reinterpret_cast<BYTE*>(&info)) == 0) {
        close_printer();
        return kRefused;
    }
    job_open_ = true;
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::flush() {
    while (sent_ < job_text_.size()) {
        DWORD written = 0;
        if (!WritePrinter(printer_, job_text_.data() + sent_, static_cast<DWORD>(job_text_.size() - sent_),
                          &written) ||
            written == 0) {
            failure_ = kRefused;
            break;
        }
        sent_ += written;
    }
    return failure_;
}

machine::PrinterStatus SpoolerPrinter::end_job() {
    text_.finish(job_text_);
    machine::PrinterStatus status = failure_;
    if (keeping_) keep_text();
    if (job_open_ && status.ready()) status = flush();
    if (job_open_ && status.ready() && !EndDocPrinter(printer_)) status = kRefused;
    if (job_open_ && !status.ready()) AbortPrinter(printer_);   // no half a printout on the printer
    if (!status.ready() && !job_text_.empty()) undelivered_ = std::move(job_text_);
    job_open_ = false;
    keeping_ = false;
    close_printer();
    job_text_.clear();
    sent_ = 0;
    failure_ = kPrinterReady;
    return status;
}

void SpoolerPrinter::keep_text() {
    if (sent_ < job_text_.size()) keeper_.keep(std::string_view(job_text_).substr(sent_));
    sent_ = job_text_.size();
}

void SpoolerPrinter::close_printer() {
    if (printer_ != nullptr) ClosePrinter(printer_);
    printer_ = nullptr;
}

}   // namespace host::windows
