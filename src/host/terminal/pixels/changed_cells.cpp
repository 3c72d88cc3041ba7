/*
 * Finds the rectangles of cells that differ between two pictures, working down row by row.
 * row_runs gathers a row's changed cells into runs, and changed_cells tries to grow each rectangle
 * that reached the row above by a run that overlaps it, as long as the caller's cost does not
 * rise. `open` holds the rectangles that can still grow and `done` those that cannot.
 */
#include "host/terminal/pixels/changed_cells.h"

#include <algorithm>
#include <utility>

#include "host/terminal/pixels/terminal_pixels.h"
#include "machine/video_memory.h"

namespace host::terminal {

namespace {

using Bytes = view::PixelPicture::Bytes;

// Runs this many cells apart or fewer are one.
constexpr int kGap = 8;

bool cell_changed(const Bytes& before, const Bytes& now, int row, int column) {
    for (int y = (row - 1) * machine::kCellPixels; y < row * machine::kCellPixels; ++y) {
        const std::size_t at = static_cast<std::size_t>(y * view::PixelPicture::kBytesPerLine + column - 1);
        if (before[at] != now[at]) return true;
    }
    return false;
}

std::vector<CellRectangle> row_runs(const Bytes& before, const Bytes& now, int row) {
    std::vector<CellRectangle> runs;
    // Most rows of a frame are as they were: their 8 lines are compared at once.
    if (!lines_differ(before, now, (row - 1) * machine::kCellPixels, machine::kCellPixels)) return runs;
    for (int column = 1; column <= machine::kColumns; ++column) {
        if (!cell_changed(before, now, row, column)) continue;
        // With a run ending at column 10, column 18 extends it and column 19 starts another. The
        // unchanged cells between are then sent too.
        if (!runs.empty() && column - runs.back().last_column <= kGap)
            runs.back().last_column = column;
        else
            runs.push_back({row, row, column, column});
    }
    return runs;
}

}   // namespace

std::vector<CellRectangle> changed_cells(const Bytes* before, const Bytes& now, const RectangleCost& cost) {
    if (before == nullptr) return {{1, machine::kRows, 1, machine::kColumns}};
    std::vector<CellRectangle> done;
    std::vector<CellRectangle> open;   // those that reach the row before
    for (int row = 1; row <= machine::kRows; ++row) {
        std::vector<CellRectangle> next;
        for (CellRectangle run : row_runs(*before, now, row)) {
            for (auto above = open.begin(); above != open.end(); ++above) {
                if (run.first_column > above->last_column || above->first_column > run.last_column) continue;
                const CellRectangle joined{above->first_row, row,
                                           std::min(above->first_column, run.first_column),
                                           std::max(above->last_column, run.last_column)};
                // Equal costs join, which leaves fewer rectangles.
                if (cost(joined) > cost(*above) + cost(run)) continue;
                run = joined;
                // Taken out so that it is not also returned by itself. The erase invalidates
                // `above`, so the loop must end here, and a run joins one rectangle at most.
                open.erase(above);
                break;
            }
            next.push_back(run);
        }
        // What is left in `open` got no run from this row, so it can grow no further.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    // Rectangles are finished in the order of their last rows, while the result is promised from
    // the top down.
    std::sort(done.begin(), done.end(), [](const CellRectangle& a, const CellRectangle& b) {
        return std::pair(a.first_row, a.first_column) < std::pair(b.first_row, b.first_column);
    });
    return done;
}

}   // namespace host::terminal
