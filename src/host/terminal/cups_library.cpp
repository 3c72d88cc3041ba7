/*
 * Loads the CUPS library at run time and hands out its functions as one table of pointers, or null
 * when the library or one of the functions is absent.
 */
#include "host/terminal/cups_library.h"

#include <optional>

#include "host/terminal/loaded_library.h"

namespace host::terminal {

namespace {

std::optional<CupsLibrary> load() {
    // RTLD_NOW resolves the library's own symbols here, so a failure shows as null now and not in
    // a later call.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    CupsLibrary cups{};
    const bool complete =
        bind(library, "cupsServer", cups.server) && bind(library, "ippPort", cups.ipp_port) &&
        bind(library, "cupsEncryption", cups.encryption) && bind(library, "httpConnect2", cups.connect) &&
        bind(library, "httpClose", cups.close) && bind(library, "httpSetTimeout", cups.set_timeout) &&
        bind(library, "httpGetFd", cups.get_fd) && bind(library, "cupsGetNamedDest", cups.get_named_dest) &&
        bind(library, "cupsGetOption", cups.get_option) && bind(library, "cupsFreeDests", cups.free_dests) &&
        bind(library, "cupsCreateJob", cups.create_job) &&
        bind(library, "cupsStartDocument", cups.start_document) &&
        bind(library, "cupsWriteRequestData", cups.write_request_data) &&
        bind(library, "httpFlushWrite", cups.flush_write) &&
        bind(library, "cupsGetResponse", cups.get_response) &&
        bind(library, "ippGetStatusCode", cups.status_code) && bind(library, "ippDelete", cups.delete_ipp) &&
        bind(library, "cupsCancelJob2", cups.cancel_job);
    // One missing name rejects the whole table, so callers need not test single pointers.
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // The handle stays open on purpose: closing it could unmap the code these pointers lead to.
    return cups;
}

}   // namespace

const CupsLibrary* cups_library() {
    // Runs load() once; a failure is remembered too, so later calls return null without another
    // try.
    static const std::optional<CupsLibrary> cups = load();
    return cups ? &*cups : nullptr;
}

}   // namespace host::terminal
