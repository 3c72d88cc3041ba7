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
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/cell_view.h"
#include "machine/video_memory.h"

namespace host::terminal {

// The terminal's controls, as bytes from its description. A missing one is an empty function or
// string. Rows and columns count from 0. The writer asks each function for every count (the place
// for every cell of the area) once, when it starts on an area.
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
    shared::CellPlace place;
    shared::CellView look;
};

class FrameWriter {
public:
    explicit FrameWriter(TerminalControls controls) : controls_(std::move(controls)) {}

    // The terminal shows the area at `area` blank (the graphics screen's blank cells) in the
    // normal look; where its cursor is, is not known.
    void start(ScreenArea area);
    // The bytes that give the cells in `changes` (row by row) their looks; a cell that already has
    // its look is not written. They are kept until the next frame.
    const std::string& frame(const std::vector<CellChange>& changes);

    // Where the cursor is, on the screen, if that is known.
    struct Cursor {
        int row = 0;
        int column = 0;
    };
    std::optional<Cursor> cursor() const { return cursor_; }

private:
    // A control's bytes for each number from 0 up to the table's size (a count of cells, or one of
    // the area's cells), all worked out when the writer starts. A move looks at many lengths and
    // sends few controls: the lengths are kept together, apart from the bytes.
    class ControlTable {
    public:
        ControlTable() = default;
        ControlTable(const std::function<std::string(int)>& bytes, int size);
        // Nothing when the terminal has no such control.
        std::string_view operator()(int at) const;
        // The fewest and the most bytes of any number's control.
        std::size_t shortest() const { return shortest_; }
        std::size_t longest() const { return longest_; }

    private:
        std::vector<std::uint16_t> lengths_;
        std::string bytes_;   // each number's bytes in a slot as long as the longest
        std::size_t shortest_ = 0;
        std::size_t longest_ = 0;
    };

    // A control sent `times` times.
    struct Sent {
        std::string_view control;
        int times = 1;
        std::size_t length() const { return control.size() * static_cast<std::size_t>(times); }
    };
    // The ways of a move: down or up first, which keeps the column, then along the row.
    enum class Vertical : std::uint8_t { None, Steps, Counted, ToRow, Place };
    enum class Along : std::uint8_t { None, Steps, Counted, ToColumn, WrittenAgain };
    struct AlongRow {
        bool from_line_start = false;   // to the row's start first, then along
        Along along = Along::None;
        std::size_t length = 0;
    };
    // A cursor's move, the way it goes and how many bytes it costs; the absolute place alone when
    // `vertical` is `Place`.
    struct Move {
        Vertical vertical = Vertical::Place;
        AlongRow along;
        std::size_t length = 0;
    };

    Move move_to(int row, int column) const;
    // The shortest move from screen column `from` to `to` in `row`, if one costs less than `shortest`.
    std::optional<AlongRow> move_along_row(int row, int from, int to, std::size_t shortest) const;
    // The bytes of a move from the cursor's row to `row`, or of one from column `from` to `to`;
    // nothing when the terminal has no such move. Not for the cells written again.
    std::optional<Sent> vertical_part(Vertical way, int row) const;
    std::optional<Sent> along_part(Along way, int from, int to) const;
    // How many bytes the glyphs of the area's cells in `row` from screen column `from` up to `to`
    // are, which bring the cursor there by writing again what the cells show; nothing when they
    // cost `shortest` bytes or more, or a cell is not the area's or is inverted.
    std::optional<std::size_t> written_again(int row, int from, int to, std::size_t shortest) const;
    std::string_view place(int row, int column) const;
    // The bytes of `move`, from where the cursor is to `row` and `column`, added to the frame's.
    void append(const Move& move, int row, int column);

    // What one of the area's cells shows on the terminal: a character, inverted or not, always in
    // the graphics screen's colours.
    struct Shown {
        char32_t code : 31;
        char32_t inverted : 1;
        constexpr bool operator==(const Shown&) const = default;
    };
    Shown& shown(int screen_row, int screen_column);
    const Shown& shown(int screen_row, int screen_column) const;

    TerminalControls controls_;
    ScreenArea area_;
    std::array<Shown, machine::kRows * machine::kColumns> shown_{};
    std::optional<Cursor> cursor_;
    std::string out_;   // the frame's bytes
    // The counted controls and the place of each of the area's cells, for the area they were made for.
    std::optional<ScreenArea> tables_area_;
    ControlTable place_, to_column_, to_row_, right_, left_, down_, up_;
};

}   // namespace host::terminal
