/*
 * Sends a printout to the default printer through the spooler. open_job() opens the printer,
 * checks its state and starts a document; write() and complete_job() then work on that open
 * handle, and close_job() releases it. A null printer_ together with a ready status means that
 * there is no printer, which is not an error.
 */
#include "host/windows/spooler_printer.h"

#include <vector>

#include "host/windows/spooler_status.h"

namespace host::windows {

namespace {

// A default printer that could not be had: ready, with no printer, when there is none at all.
machine::PrinterStatus unopened(DWORD error) {
    return no_printer_at_all(error) ? kPrinterReady : kNoAnswer;
}

}   // namespace

SpoolerPrinter::~SpoolerPrinter() {
    // Called here because in the base class's destructor virtual calls would no longer reach this
    // class's overrides.
    end_job();
}

SpoolerPrinter::Opening SpoolerPrinter::open_job() {
    const machine::PrinterStatus status = open_printer();
    if (!status.ready()) return {status};
    // No printer at all: the printout is kept.
    if (printer_ == nullptr) return {kPrinterReady};
    return {start_document(), true};
}

machine::PrinterStatus SpoolerPrinter::open_printer() {
    DWORD length = 0;
    // This call only asks for the length, which includes the terminating null: a name of 5
    // characters gives 6, and the resize below brings it back to 5.
    GetDefaultPrinterW(nullptr, &length);
    std::wstring name(length, L'\0');
    if (length == 0 || !GetDefaultPrinterW(name.data(), &length)) return unopened(GetLastError());
    name.resize(length - 1);
    if (!OpenPrinterW(name.data(), &printer_, nullptr)) {
        // open_job() and close_printer() take a non-null handle for an open printer.
        printer_ = nullptr;
        return unopened(GetLastError());
    }
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::start_document() {
    DWORD needed = 0;
    // Asks for the size first, because the strings of PRINTER_INFO_2W follow the structure in the
    // same buffer. If the details cannot be had, the job goes on and StartDocPrinterW decides.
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
    // DOC_INFO_1W wants pointers to writable text, hence arrays instead of literals.
    wchar_t document[] = L"orvanto";
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W info{document, nullptr, raw};
    if (StartDocPrinterW(printer_, 1, reinterpret_cast<BYTE*>(&info)) == 0) {
        close_printer();
        return kRefused;
    }
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::write(std::string_view text) {
    while (!text.empty()) {
        // WritePrinter only reads the buffer it is given.
        DWORD written = 0;
        if (!WritePrinter(printer_, const_cast<char*>(text.data()), static_cast<DWORD>(text.size()),
                          &written) ||
            written == 0)
            return kRefused;
        // The spooler may take only part of the text; the rest goes out in the next round.
        text.remove_prefix(written);
    }
    return kPrinterReady;
}

machine::PrinterStatus SpoolerPrinter::complete_job() {
    return EndDocPrinter(printer_) ? kPrinterReady : kRefused;
}

void SpoolerPrinter::close_job(bool undone) {
    // Must precede close_printer(), as aborting needs the open handle.
    if (undone) AbortPrinter(printer_);   // no half a printout on the printer
    close_printer();
}

void SpoolerPrinter::close_printer() {
    if (printer_ != nullptr) ClosePrinter(printer_);
    // Makes a second call harmless.
    printer_ = nullptr;
}

}   // namespace host::windows
