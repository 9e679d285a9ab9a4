#include "viewer/viewer_commands.h"

#include <utility>

#include "startup/program.h"
#include "viewer/screen_drawing.h"

namespace gridly {

// Each of the three marks keys alternates between starting and ending its own mark; the
// flags are independent, so a row mark can end inside the columns of a block begun since.

void markRow(Program& program) {
  MarkRange& marks = program.marks;
  const int row = program.view.cursorRow;
  if (marks.rowMarkOpen == 0) {
    marks.firstRow = marks.lastRow = row;
  } else {
    marks.lastRow = row;
    if (marks.lastRow < marks.firstRow) std::swap(marks.firstRow, marks.lastRow);
  }
  marks.rowMarkOpen = 1 - marks.rowMarkOpen;
  if (marks.firstCol == -1) {
    marks.firstCol = program.sheet.bounds.firstCol;
    marks.lastCol = program.sheet.bounds.lastCol;
  }
  drawScreen(program);
}

void markColumn(Program& program) {
  MarkRange& marks = program.marks;
  const int col = program.view.cursorCol;
  if (marks.colMarkOpen == 0) {
    marks.firstCol = marks.lastCol = col;
  } else {
    marks.lastCol = col;
    if (marks.lastCol < marks.firstCol) std::swap(marks.firstCol, marks.lastCol);
  }
  marks.colMarkOpen = 1 - marks.colMarkOpen;
  if (marks.firstRow == -1) {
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
