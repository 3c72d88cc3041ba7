/*
 * Maps an errno value to a short Italian phrase through one stateless switch; the phrases are
 * plain ASCII, with an apostrophe where Italian has an accent.
 */
#include "host/shared/error_words.h"

#include <cerrno>
#include <system_error>

namespace host::shared {

std::string error_words(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "il file o la cartella non esiste";
        case ENOTDIR:
            return "una parte del percorso non e' una cartella";
        case EISDIR:
            return "e' una cartella";
        case EACCES:
        case EPERM:
            return "permesso negato";
        case ENOSPC:
            return "il disco e' pieno";
        case EROFS:
            return "il disco e' di sola lettura";
        default:
            // Unlisted numbers, 0 included, are read as POSIX errno values, not as native Windows
            // codes.
            return std::generic_category().message(error_number);
    }
}

}   // namespace host::shared
