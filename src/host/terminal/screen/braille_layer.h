#pragma once
// A graphics screen of pixels in braille, written by the frame writer behind the screen library's
// back, in one write a frame: the library is given blank cells there and knows nothing of what the
// layer drew. Whoever removes the layer has the library repaint the whole screen. The layer leaves
// the terminal in the look the library believes it in; the cursor, hidden all along, is handed back
// to the library when the layer is removed.
//
// Only for a UTF-8 terminal that can hide its cursor and whose last column does not scroll, with
// the graphics screen's white on black as the library's normal look; any other keeps the library's
// own drawing.

#include <optional>
#include <vector>

#include "host/terminal/cells/frame_writer.h"
#include "host/terminal/cells/terminal_colors.h"

namespace host::terminal {

class BrailleLayer {
public:
    // Nothing when the terminal cannot have the layer. Needs the screen library started; `normal`
    // is the colours of its normal look, the graphics screen's white on black.
    static std::optional<BrailleLayer> for_terminal(TerminalColors normal);

    // The area at `area` shows the cells the library was given there, all blank: the layer starts.
    void start(ScreenArea area);
    // Writes the cells of `changes` (row by row) whose look changed.
    void show(const std::vector<CellChange>& changes);
    // Hands the cursor back to the library; the caller has it repaint every cell.
    void remove();
    bool shown() const { return shown_; }
    ScreenArea area() const { return area_; }

private:
    explicit BrailleLayer(TerminalControls controls) : writer_(std::move(controls)) {}

    FrameWriter writer_;
    ScreenArea area_;
    bool shown_ = false;
};

}   // namespace host::terminal
