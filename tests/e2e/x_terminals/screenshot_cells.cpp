/*
 * Reduces a screenshot to per-cell pixel strings and checks them against the cells of a video
 * memory, without knowing the terminal's font or palette. cells_unlike tries each border offset;
 * for each, cells_unlike_at cuts out the cells, and content_of gives the key that a cell's pixels
 * are paired with. The other two functions need no video memory: they box whatever is lit and poll
 * screenshots until at most a cursor is left.
 */
#include "e2e/x_terminals/screenshot_cells.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "host/shared/cell_view.h"

namespace e2e {

namespace {

// What the virtual machine has in a cell, as far as it can look different: a blank cell by its
// background alone.
struct Content {
    std::string key;
    bool blank_on_black = false;
};

// Inversion swaps the colours, so the background comes from the low three bits when inverted and
// from bits 4 to 6 otherwise: colour 0x07 gives 0 plain and 7 inverted. A blank's foreground is
// left out of its key, since it cannot be seen.
Content content_of(const machine::VideoMemory& video, int row, int column) {
    const host::shared::CellView view = host::shared::view_of(video, row, column, true);
    const int background = view.inverted ? view.color & 0x07 : (view.color >> 4) & 0x07;
    const bool blank = view.glyph.code == U' ' || view.glyph.code == 0 || view.glyph.code == U'\u00A0';
    if (blank) return {"blank on " + std::to_string(background), background == 0};
    std::string key = std::to_string(static_cast<unsigned>(view.glyph.code));
    key.append(view.glyph.line_drawing ? " line " : " ")
        .append(std::to_string(view.color))
        .append(view.inverted ? " inverted" : "");
    return {key, false};
}

std::string cells_unlike_at(const Screenshot& shot, const machine::VideoMemory& video,
                            host::shared::CellSize cell, int rows, int left, int top, int* wrong) {
    // Both directions of the pairing, filled as cells are met and new for each offset, so the
    // first cell with a content sets the reference for later ones.
    std::map<std::string, std::string> picture_of, content_shown_by;
    std::string cells;
    *wrong = 0;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= machine::kColumns; ++column) {
            if (row == video.cursor_row() && column == video.cursor_column()) continue;
            std::string picture;
            bool black = true;
            for (int y = top + (row - 1) * cell.height; y < top + row * cell.height; ++y)
                for (int x = left + (column - 1) * cell.width; x < left + column * cell.width; ++x) {
                    const bool inside = x < shot.width && y < shot.height;
                    // Pixels beyond the screenshot count as black, which keeps the strings of all
                    // cells equally long.
                    picture.push_back(
                        inside ? static_cast<char>(shot.level[static_cast<std::size_t>(y * shot.width + x)])
                               : 0);
                    black = black && !(inside && shot.not_black(x, y));
                }
            const Content content = content_of(video, row, column);
            bool unlike = content.blank_on_black != black;
            if (!unlike && !black) {
                // emplace leaves an existing entry alone and returns it. The first map catches one
                // content with two pictures, the second one picture shared by two contents.
                const auto [shown, new_content] = picture_of.emplace(content.key, picture);
                const auto [owner, new_picture] = content_shown_by.emplace(picture, content.key);
                unlike = shown->second != picture || owner->second != content.key;
            }
            if (!unlike) continue;
            // The count goes on past the 20 cells listed, because cells_unlike compares offsets by
            // it.
            if (++*wrong <= 20)
                cells.append(" (")
                    .append(std::to_string(row))
                    .append(",")
                    .append(std::to_string(column))
                    .append(")");
        }
    if (*wrong > 20) cells.append(" and ").append(std::to_string(*wrong - 20)).append(" more");
    return cells;
}

}   // namespace

std::string cells_unlike(const Screenshot& shot, const machine::VideoMemory& video,
                         host::shared::CellSize cell, int rows) {
    std::string best;
    int fewest = -1;
    for (int top = 0; top <= 4; ++top)
        for (int left = 0; left <= 4; ++left) {
            int wrong = 0;
            std::string cells = cells_unlike_at(shot, video, cell, rows, left, top, &wrong);
            if (wrong == 0) return "";
            // On a tie the earlier offset is kept.
            if (fewest < 0 || wrong < fewest) fewest = wrong, best = cells;
        }
    return best;
}

long lit_beyond_a_cell(const Screenshot& shot, host::shared::CellSize cell, int rows) {
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < std::min(rows * cell.height, shot.height); ++y)
        for (int x = 0; x < std::min(machine::kColumns * cell.width, shot.width); ++x)
            if (shot.not_black(x, y))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    // A pixel around the cell too: GNOME Terminal draws the cursor of a window without the focus as
    // an outline around its cell.
    if (right - left < cell.width + 2 && bottom - top < cell.height + 2) return 0;
    return static_cast<long>(right - left + 1) * (bottom - top + 1);
}

long left_after_the_end(XTerminal& terminal, host::shared::CellSize cell, int rows) {
    // Starting at -1 makes the loop take a screenshot before 0 can end it.
    long shown = -1;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (shown != 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = lit_beyond_a_cell(terminal.screenshot(), cell, rows);
    }
    return shown;
}

}   // namespace e2e
