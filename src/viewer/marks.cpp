#include "viewer/marks.h"

#include <utility>

#include "sheet/cell_record.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

// One side of a row or column mark: a first press marks `at` alone, the next one extends the
// mark to `at`, first and last in order.
void extendMark(int& first, int& last, int& open, int at) {
  if (open == 0) {
    first = last = at;
  } else {
    last = at;
    if (last < first) std::swap(first, last);
  }
  open = 1 - open;
}

}  // namespace

void markRow(MarkRange& marks, const ViewState& view, const SheetBounds& bounds) {
  extendMark(marks.firstRow, marks.lastRow, marks.rowMarkOpen, view.cursorRow);
  if (marks.firstCol == -1) {  // whole rows, unless columns are marked already
    marks.firstCol = bounds.firstCol;
    marks.lastCol = bounds.lastCol;
  }
}

void markColumn(MarkRange& marks, const ViewState& view, const SheetBounds& bounds) {
  extendMark(marks.firstCol, marks.lastCol, marks.colMarkOpen, view.cursorCol);
  if (marks.firstRow == -1) {  // whole columns, unless rows are marked already
    marks.firstRow = bounds.firstRow;
    marks.lastRow = bounds.lastRow;
  }
}

void markBlock(MarkRange& marks, const ViewState& view) {
  if (marks.blockMarkOpen == 0) {
    marks.firstRow = marks.lastRow = view.cursorRow;
    marks.firstCol = marks.lastCol = view.cursorCol;
  } else {
    marks.lastRow = view.cursorRow;
    marks.lastCol = view.cursorCol;
    if (marks.lastRow < marks.firstRow) std::swap(marks.firstRow, marks.lastRow);
    if (marks.lastCol < marks.firstCol) std::swap(marks.firstCol, marks.lastCol);
  }
  marks.blockMarkOpen = 1 - marks.blockMarkOpen;
}

void unmarkAll(MarkRange& marks) {
  marks = MarkRange{};
}

}  // namespace gridly
