/*
 * Finds what a terminal can draw for a character by trying four answers in turn: the character
 * itself, a table of line-drawing letters and ASCII substitutes, a pair of parallel strings that
 * drops accents, and last a question mark. The tables are constant and searched from the front, so
 * no call depends on an earlier one.
 */
#include "host/shared/glyph.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace host::shared {

namespace {

struct Fallback {
    char32_t look_alike;
    char code;
    // Decides how the code is read: 'n' with true is the crossing ┼, while 'n' with false, the
    // entry for ⁿ, is the plain letter.
    bool line_drawing;
};

// The double and mixed box-drawing characters become their single-line shapes.
constexpr std::array kFallbacks = {
    Fallback{U'░', 'a', true},       Fallback{U'▒', 'a', true},  Fallback{U'▓', 'a', true},
    Fallback{U'█', '0', true},       Fallback{U'▄', '0', true},  Fallback{U'▌', '0', true},
    Fallback{U'▐', '0', true},       Fallback{U'▀', '0', true},  Fallback{U'■', '0', true},
    Fallback{U'─', 'q', true},       Fallback{U'═', 'q', true},  Fallback{U'│', 'x', true},
    Fallback{U'║', 'x', true},       Fallback{U'┌', 'l', true},  Fallback{U'╔', 'l', true},
    Fallback{U'╒', 'l', true},       Fallback{U'╓', 'l', true},  Fallback{U'┐', 'k', true},
    Fallback{U'╗', 'k', true},       Fallback{U'╕', 'k', true},  Fallback{U'╖', 'k', true},
    Fallback{U'└', 'm', true},       Fallback{U'╚', 'm', true},  Fallback{U'╘', 'm', true},
    Fallback{U'╙', 'm', true},       Fallback{U'┘', 'j', true},  Fallback{U'╝', 'j', true},
    Fallback{U'╛', 'j', true},       Fallback{U'╜', 'j', true},  Fallback{U'├', 't', true},
    Fallback{U'╠', 't', true},       Fallback{U'╞', 't', true},  Fallback{U'╟', 't', true},
    Fallback{U'┤', 'u', true},       Fallback{U'╣', 'u', true},  Fallback{U'╡', 'u', true},
    Fallback{U'╢', 'u', true},       Fallback{U'┴', 'v', true},  Fallback{U'╩', 'v', true},
    Fallback{U'╧', 'v', true},       Fallback{U'╨', 'v', true},  Fallback{U'┬', 'w', true},
    Fallback{U'╦', 'w', true},       Fallback{U'╤', 'w', true},  Fallback{U'╥', 'w', true},
    Fallback{U'┼', 'n', true},       Fallback{U'╬', 'n', true},  Fallback{U'╪', 'n', true},
    Fallback{U'╫', 'n', true},       Fallback{U'°', 'f', true},  Fallback{U'±', 'g', true},
    Fallback{U'≤', 'y', true},       Fallback{U'≥', 'z', true},  Fallback{U'π', '{', true},
    Fallback{U'£', '}', true},       Fallback{U'·', '~', true},  Fallback{U'∙', '~', true},
    Fallback{U'•', '~', true},       Fallback{U'←', ',', true},  Fallback{U'→', '+', true},
    Fallback{U'↑', '-', true},       Fallback{U'↓', '.', true},  Fallback{U'²', '2', false},
    Fallback{U'ⁿ', 'n', false},      Fallback{U'√', 'V', false}, Fallback{U'÷', '/', false},
    Fallback{U'≈', '~', false},      Fallback{U'≡', '=', false}, Fallback{U'¬', '-', false},
    Fallback{U'«', '<', false},      Fallback{U'»', '>', false}, Fallback{U'¡', '!', false},
    Fallback{U'¿', '?', false},      Fallback{U'µ', 'u', false}, Fallback{U'ß', 's', false},
    Fallback{U'\u00A0', ' ', false},
};

// Accented Latin letters of code page 437 without their accents.
constexpr std::u32string_view kAccented = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜáíóúñÑ";
// Each letter answers for the one at the same index above, so the two strings must be edited
// together: index 0 turns Ç into C, and index 18 turns Æ into a single A.
constexpr std::string_view kPlain = "CueaaaaceeeiiiAAEaAooouuyOUaiounN";
// Stops a letter added to one string only, which would shift the pairs or let the lookup index run
// past the end; letters swapped within a string still compile.
static_assert(kAccented.size() == kPlain.size());

}   // namespace

Glyph glyph_of(char32_t look_alike, bool utf8) {
    // With UTF-8 every code passes unchanged, control codes too. Without it only 0x20 to 0x7E do;
    // 0x7F and codes below 0x20 match neither table and end as a question mark.
    if (utf8 || (look_alike >= 0x20 && look_alike < 0x7F)) return {look_alike, false};
    const auto fallback = std::find_if(kFallbacks.begin(), kFallbacks.end(), [look_alike](const Fallback& f) {
        return f.look_alike == look_alike;
    });
    if (fallback != kFallbacks.end()) return {static_cast<char32_t>(fallback->code), fallback->line_drawing};
    const auto accented = kAccented.find(look_alike);
    // The index found in one string is used directly in the other, which holds because both have
    // one element per letter.
    if (accented != std::u32string_view::npos) return {static_cast<char32_t>(kPlain[accented]), false};
    return {U'?', false};
}

}   // namespace host::shared
