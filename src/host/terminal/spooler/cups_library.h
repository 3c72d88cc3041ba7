#pragma once
// The spooler's client library, loaded when a calculation first prints rather than at start-up:
// it brings a dozen libraries of its own (encryption, authentication, service discovery) that
// would cost every run start-up time and memory, though most runs never print. Only the calls the
// printer makes are looked up; their types are the library's own declarations.

#include <cups/cups.h>

namespace host::terminal {

struct CupsLibrary {
    decltype(&::cupsServer) server;
    decltype(&::ippPort) ipp_port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpClose) close;
    decltype(&::httpSetTimeout) set_timeout;
    decltype(&::httpGetFd) get_fd;
    decltype(&::cupsGetNamedDest) get_named_dest;
    decltype(&::cupsGetOption) get_option;
    decltype(&::cupsFreeDests) free_dests;
    decltype(&::cupsCreateJob) create_job;
    decltype(&::cupsStartDocument) start_document;
    decltype(&::cupsWriteRequestData) write_request_data;
    decltype(&::httpFlushWrite) flush_write;
    decltype(&::cupsGetResponse) get_response;
    decltype(&::ippGetStatusCode) status_code;
    decltype(&::ippDelete) delete_ipp;
    decltype(&::cupsCancelJob2) cancel_job;
};

// Loads the library on the first call and keeps it; nullptr when it is missing or lacks a call.
const CupsLibrary* cups_library();

}   // namespace host::terminal
