/*
 * Fills a table of libcups function pointers by name at run time. One missing name discards the
 * whole table, so a caller that gets a pointer need not check its members one by one.
 */
#include "host/terminal/spooler/cups_library.h"

#include <optional>

#include "host/posix/optional_library.h"

namespace host::terminal {

namespace {

std::optional<CupsLibrary> load() {
    posix::OptionalLibrary library("libcups.so.2");
    CupsLibrary cups{};
    // The compiler cannot check a quoted name against its member's type: an added call must name
    // the same function here and in the struct.
    library.bind("cupsServer", cups.server);
    library.bind("ippPort", cups.ipp_port);
    library.bind("cupsEncryption", cups.encryption);
    library.bind("httpConnect2", cups.connect);
    library.bind("httpClose", cups.close);
    library.bind("httpSetTimeout", cups.set_timeout);
    library.bind("httpGetFd", cups.get_fd);
    library.bind("cupsGetNamedDest", cups.get_named_dest);
    library.bind("cupsGetOption", cups.get_option);
    library.bind("cupsFreeDests", cups.free_dests);
    library.bind("cupsCreateJob", cups.create_job);
    library.bind("cupsStartDocument", cups.start_document);
    library.bind("cupsWriteRequestData", cups.write_request_data);
    library.bind("httpFlushWrite", cups.flush_write);
    library.bind("cupsGetResponse", cups.get_response);
    library.bind("ippGetStatusCode", cups.status_code);
    library.bind("ippDelete", cups.delete_ipp);
    library.bind("cupsCancelJob2", cups.cancel_job);
    if (!library.complete()) return std::nullopt;
    return cups;
}

}   // namespace

const CupsLibrary* cups_library() {
    // The outcome of the first call, success or failure, holds for the rest of the run.
    static const std::optional<CupsLibrary> cups = load();
    return cups ? &*cups : nullptr;
}

}   // namespace host::terminal
