#pragma once
// The difference between what a terminal shows and the frame to be shown: the cells that
// must be sent, as runs of neighbouring cells on one row. A pure function of the two, so
// that a display only has to turn the runs into the terminal's escape sequences.

#include <vector>

#include "platform/display.h"

namespace gridly {

/// Cells `col` .. `col` + `length` - 1 of screen row `row` (1-based), all changed.
struct CellRun {
  int row = 1;
  int col = 1;
  int length = 0;
  bool operator==(const CellRun&) const = default;
};

/// The cell of `frame` at (row, col) as the terminal must show it: with the colours
/// inverted where the mouse pointer stands, as a text-mode mouse driver draws it.
ScreenCell shownCell(const DisplayFrame& frame, int row, int col);

/// The runs of cells in the top-left `visibleRows` x `visibleCols` of the screen whose
/// shownCell() differs from `sent` (what the terminal shows, laid out as the frame's lines
/// x columns, row-major), in
/// screen order; each run is as long as it can be, and never crosses a row's end. An empty
/// `sent` stands for a terminal that shows nothing known: every visible cell is in a run,
/// one run a row. The frame's cells must cover the visible part, and `sent`, when not
/// empty, as many cells as the frame.
std::vector<CellRun> changedRuns(const std::vector<ScreenCell>& sent, const DisplayFrame& frame,
                                 int visibleRows, int visibleCols);

}  // namespace gridly
