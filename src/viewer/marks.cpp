#include "viewer/viewer_commands.h"

#include <utility>

#include "startup/program.h"
#include "viewer/screen_drawing.h"

namespace gridly {

// Each of the three marks keys alternates between starting and ending its own mark; the
// flags are independent, so a row mark can end inside the columns of a block begun since.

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

void markRow(Program& program) {
  MarkRange& marks = program.marks;
  extendMark(marks.firstRow, marks.lastRow, marks.rowMarkOpen, program.view.cursorRow);
  if (marks.firstCol == -1) {  // whole rows, unless columns are marked already
    marks.firstCol = program.sheet.bounds.firstCol;
    marks.lastCol = program.sheet.bounds.lastCol;
  }
  drawScreen(program);
}

void markColumn(Program& program) {
  MarkRange& marks = program.marks;
  extendMark(marks.firstCol, marks.lastCol, marks.colMarkOpen, program.view.cursorCol);
  if (marks.firstRow == -1) {  // whole columns, unless rows are marked already
    marks.firstRow = program.sheet.bounds.firstRow;
    marks.lastRow = program.sheet.bounds.lastRow;
  }
  drawScreen(program);
}

void markBlock(Program& program) {
  MarkRange& marks = program.marks;
  const ViewState& view = program.view;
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
  drawScreen(program);
}

void unmarkAll(Program& program) {
  program.marks = MarkRange{};
  drawScreen(program);
}

}  // namespace gridly
