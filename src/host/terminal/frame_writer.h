#pragma once
// The area's cells written by the screen itself, behind the screen library's back: a graphics
// screen of pixels in braille changes a few cells a frame, scattered along the lines being drawn,
// and the library's moves between them cost more than the cells. The writer remembers the look of
// every cell it wrote; each frame writes only the cells whose look changed, row by row, each reached
// by the shortest of the terminal's moves from where the cursor is, or by writing again the cells
// before it. A frame ends in the terminal's normal look. Pure: the terminal's controls and where
// the area is are the caller's; writing the bytes is the caller's too.
//
// The caller guarantees a terminal that does not scroll when its last column is written (one that
// holds the cursor at the margin, or does not wrap): after the last column, the cursor's place
// counts as unknown and the next move is an absolute one.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/cell_view.h"
#include "machine/video_memory.h"

namespace host::terminal {

// The terminal's controls, as bytes from its description. A missing one is an empty function or
// string. Rows and columns count from 0.
struct TerminalControls {
    using Counted = std::function<std::string(int)>;
    std::function<std::string(int row, int column)> place;   // the one that must be there
    Counted to_column;                                       // in the cursor's row
    Counted to_row;                                          // in the cursor's column
    Counted right, left, down, up;                           // by a count of cells
    std::string right1, left1, up1;
    std::string down1;        // one row down in the same column: empty where it returns to the start
    std::string line_start;   // to the first column of the cursor's row
    std::string inverted;     // from the normal look to the inverted one
    std::string normal;       // back to the normal look
};

// Where the area is: its top left cell on a screen of `screen_rows` x `screen_columns`.
struct ScreenArea {
    int top = 0;
    int left = 0;
    int screen_rows = machine::kRows;
    int screen_columns = machine::kColumns;
    constexpr bool operator==(const ScreenArea&) const = default;
};

struct CellChange {
    CellPlace place;
    CellView look;
};

class FrameWriter {
public:
    explicit FrameWriter(TerminalControls controls) : controls_(std::move(controls)) {}

    // The terminal shows the area at `area` blank (the graphics screen's blank cells) in the
    // normal look; where its cursor is, is not known.
    void start(ScreenArea area);
    // The bytes that give the cells in `changes` (row by row) their looks; a cell that already has
    // its look is not written.
    std::string frame(const std::vector<CellChange>& changes);

    // Where the cursor is, on the screen, if that is known.
    struct Cursor {
        int row = 0;
        int column = 0;
    };
    std::optional<Cursor> cursor() const { return cursor_; }

private:
    std::string move_to(int row, int column) const;
    // The shortest move from screen column `from` to `to` in `row`, if one costs less than `shortest`.
    std::optional<std::string> move_along_row(int row, int from, int to, std::size_t shortest) const;
    // The glyphs of the area's cells in `row` from screen column `from` up to `to`, which bring the
    // cursor there by writing again what the cells show; nothing when they cost `shortest` bytes or
    // more, or a cell is not the area's or is inverted.
    std::optional<std::string> written_again(int row, int from, int to, std::size_t shortest) const;
    CellView& shown(int screen_row, int screen_column);
    const CellView& shown(int screen_row, int screen_column) const;

    TerminalControls controls_;
    ScreenArea area_;
    std::array<CellView, machine::kRows * machine::kColumns> shown_{};
    std::optional<Cursor> cursor_;
};

}   // namespace host::terminal
