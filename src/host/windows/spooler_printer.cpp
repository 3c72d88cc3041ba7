#include "host/windows/spooler_printer.h"

#include <vector>

#include "host/windows/spooler_status.h"

namespace host::windows {

namespace {

constexpr std::size_t kFlushBytes = 4096;

}   // namespace

SpoolerPrinter::~SpoolerPrinter() {
    end_job();
}

machine::PrinterStatus SpoolerPrinter::send(std::uint8_t byte) {
    if (!job_open_ && failure_.ready()) failure_ = open_job();
    if (!failure_.ready()) return failure_;
    text_.feed(byte, job_text_);
    if (byte == '\n' || job_text_.size() - sent_ >= kFlushBytes) return flush();
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::open_job() {
    DWORD length = 0;
    GetDefaultPrinterW(nullptr, &length);
    if (length == 0) return kNoAnswer;
    std::wstring name(length, L'\0');
    if (!GetDefaultPrinterW(name.data(), &length)) return kNoAnswer;
    name.resize(length > 0 ? length - 1 : 0);
    if (!OpenPrinterW(name.data(), &printer_, nullptr)) {
        printer_ = nullptr;
        return kNoAnswer;
    }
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
    if (job_open_ && status.ready()) status = flush();
    if (job_open_ && status.ready() && !EndDocPrinter(printer_)) status = kRefused;
    if (job_open_ && !status.ready()) AbortPrinter(printer_);   // no half a printout on the printer
    if (!status.ready() && !job_text_.empty()) undelivered_ = std::move(job_text_);
    job_open_ = false;
    close_printer();
    job_text_.clear();
    sent_ = 0;
    failure_ = kPrinterReady;
    return status;
}

void SpoolerPrinter::close_printer() {
    if (printer_ != nullptr) ClosePrinter(printer_);
    printer_ = nullptr;
}

}   // namespace host::windows
