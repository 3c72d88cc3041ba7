// The program's Italian words for the system's commonest errors about files; the rest keep the
// system's own message.

#include "host/shared/error_words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

using host::shared::error_words;

TEST(ErrorWords, TheCommonErrorsInItalianTheRestAsTheSystemSays) {
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {ENOENT, "il file o la cartella non esiste"},
        {ENOTDIR, "una parte del percorso non e' una cartella"},
        {EISDIR, "e' una cartella"},
        {EACCES, "permesso negato"},
        {EPERM, "permesso negato"},
        {ENOSPC, "il disco e' pieno"},
        {EROFS, "il disco e' di sola lettura"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_words(c.error), c.words) << c.error;
    EXPECT_EQ(error_words(EMFILE), std::generic_category().message(EMFILE));
}

}   // namespace
