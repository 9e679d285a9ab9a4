#include "viewer/cursor_movement.h"

#include <algorithm>

#include "startup/program.h"
#include "viewer/screen_drawing.h"
#include "viewer/screen_layout.h"
#include "viewer/status_line.h"

namespace gridly {

namespace {

bool cursorOnScreen(const ViewState& view) {
  return view.cursorRow >= view.topRow && view.cursorRow <= view.bottomRow &&
         view.cursorCol >= view.leftCol && view.cursorCol <= view.rightCol;
}

// After the cursor was put back into the sheet from outside it (the view starts at A1
// even when the sheet's cells begin further down or right): show it where it now is,
// scrolling to it if that is off the screen, so that the highlight and row 2 never
// describe a cell the cursor has left.
void showMovedCursor(Program& program) {
  ViewState& view = program.view;
  if (cursorOnScreen(view)) {
    showCursorCell(program);
    return;
  }
  if (view.cursorRow < view.topRow || view.cursorRow > view.bottomRow) {
    view.topRow = view.cursorRow;
  }
  if (view.cursorCol < view.leftCol || view.cursorCol > view.rightCol) {
    view.leftCol = view.cursorCol;
  }
  drawScreen(program);
}

bool anyColumnShown(const Worksheet& sheet, int firstCol, int lastCol) {
  for (int col = firstCol; col <= lastCol; ++col) {
    if (screenWidth(sheet, col) > 0) return true;
  }
  return false;
}

// The column at or next to `target` that has a width, searching in the direction of
// `step` and turning back at the sheet's edge. The sheet must have such a column.
int shownColumn(const Worksheet& sheet, int target, int step) {
  const int firstCol = sheet.bounds.firstCol;
  const int lastCol = sheet.bounds.lastCol;
  while (screenWidth(sheet, target) == 0) {
    target += step;
    if (target > lastCol) {
      target = lastCol;
      while (screenWidth(sheet, target) == 0 && target > firstCol) --target;
      break;
    }
    if (target < firstCol) {
      target = firstCol;
      while (screenWidth(sheet, target) == 0 && target < lastCol) ++target;
      break;
    }
  }
  return target;
}

// Where column `col` begins once the view starts at `leftCol`, taken from the last
// drawing's table as if scrolling moved every column into its left neighbour's place.
// When the table has no such entry (it would lie outside it, or past the columns that
// drawing placed), the position comes from the widths instead.
int assumedStart(const Program& program, int drawnLeft, int col) {
  const ViewState& view = program.view;
  const int entry = col - view.leftCol + 1;
  const int drawnColumns = view.rightCol - drawnLeft + 1;
  if (entry >= 1 && entry <= ViewState::kColumnStarts && entry <= drawnColumns) {
    return view.columnStart[entry];
  }
  return layout::kFirstSheetCol + screenWidthOf(program.sheet, view.leftCol, col - 1);
}

// Whether the next drawing will place `col` on the screen with the view at leftCol.
bool willBePlaced(const Program& program, int col) {
  const ViewState& view = program.view;
  return col - view.leftCol + 1 <= ViewState::kColumnStarts &&
         layout::kFirstSheetCol + screenWidthOf(program.sheet, view.leftCol, col - 1) <=
             layout::kLastCol;
}

}  // namespace

void cursorUp(Program& program) {
  ViewState& view = program.view;
  const int before = view.cursorRow;
  view.cursorRow -= 1;
  if (view.cursorRow < program.sheet.bounds.firstRow) {
    view.cursorRow = program.sheet.bounds.firstRow;
    if (view.cursorRow != before) showMovedCursor(program);
  } else if (view.cursorRow < view.topRow) {
    view.topRow -= 1;
    drawScreen(program);
  } else {
    showCursorCell(program);
  }
}

void cursorDown(Program& program) {
  ViewState& view = program.view;
  const int before = view.cursorRow;
  view.cursorRow += 1;
  if (view.cursorRow > program.sheet.bounds.lastRow) {
    view.cursorRow = program.sheet.bounds.lastRow;
    if (view.cursorRow != before) showMovedCursor(program);
  } else if (view.cursorRow > view.bottomRow) {
    view.topRow += 1;
    drawScreen(program);
  } else {
    showCursorCell(program);
  }
}

void pageUp(Program& program) {
  ViewState& view = program.view;
  const int firstRow = program.sheet.bounds.firstRow;
  view.cursorRow -= view.screenRows;
  view.topRow -= view.screenRows;
  if (view.cursorRow < firstRow || view.topRow < firstRow) {
    view.cursorRow = firstRow;
    view.topRow = firstRow;
  }
  drawScreen(program);
}

void pageDown(Program& program) {
  ViewState& view = program.view;
  const int lastRow = program.sheet.bounds.lastRow;
  view.cursorRow += view.screenRows;
  view.topRow += view.screenRows;
  if (view.cursorRow > lastRow) {
    view.cursorRow = lastRow;
    view.topRow = lastRow;
  }
  drawScreen(program);
}

void cursorHome(Program& program) {
  ViewState& view = program.view;
  view.cursorRow = view.topRow;
  view.cursorCol = view.leftCol;
  showCursorCell(program);
}

void cursorEnd(Program& program) {
  ViewState& view = program.view;
  view.cursorRow = view.bottomRow;
  const int entry = view.rightCol - view.leftCol + 1;
  if (entry >= 1 && entry <= ViewState::kColumnStarts) {
    view.cursorCol = view.rightCol;
    const bool cutOff =
        view.columnStart[entry] + screenWidth(program.sheet, view.rightCol) - 1 > layout::kLastCol;
    // The column before a cut-off one, unless that would leave the screen or the sheet:
    // then the cut-off column itself is the best cell there is.
    const int before = view.rightCol - 1;
    if (cutOff && before >= view.leftCol && before >= program.sheet.bounds.firstCol) {
      view.cursorCol = before;
    }
  }
  showCursorCell(program);
}

void nextScreenOfColumns(Program& program) {
  ViewState& view = program.view;
  view.leftCol = std::min(view.rightCol + 1, static_cast<int>(program.sheet.bounds.lastCol));
  view.cursorCol = view.leftCol;
  drawScreen(program);
}

void previousScreenOfColumns(Program& program) {
  ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  const int room = layout::kLastCol - layout::kFirstSheetCol + 1;
  int sum = 0;
  int col = view.leftCol;
  for (;;) {
    col -= 1;
    if (col < sheet.bounds.firstCol || screenWidth(sheet, col) + sum > room) break;
    sum += screenWidth(sheet, col);
  }
  view.leftCol = col + 1;
  view.cursorCol = view.leftCol;
  drawScreen(program);
}

void moveToColumn(Program& program, int delta) {
  ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  const int firstCol = sheet.bounds.firstCol;
  const int lastCol = sheet.bounds.lastCol;
  const int drawnLeft = view.leftCol;

  if (firstCol > lastCol) {  // a sheet without columns: nothing to move to
    delta == 0 ? drawScreen(program) : showCursorCell(program);
    return;
  }
  int target;
  if (anyColumnShown(sheet, firstCol, lastCol)) {
    target = shownColumn(sheet, std::clamp(view.cursorCol + delta, firstCol, lastCol),
                         delta < 0 ? -1 : 1);
  } else {
    // Every column narrowed away: there is no column to go to, so the cursor keeps its
    // own, inside the sheet.
    target = std::clamp(view.cursorCol, firstCol, lastCol);
  }

  if (target > view.rightCol) {
    view.leftCol += 1;
  } else if (target < view.leftCol) {
    view.leftCol -= 1;
    // Columns of width 0 passed over can take the target further left than one column.
    if (target < view.leftCol) view.leftCol = target;
  }

  while (view.leftCol < target &&
         assumedStart(program, drawnLeft, target) + screenWidth(sheet, target) > layout::kLastCol) {
    view.leftCol += 1;
  }
  // The table's positions are those of the last drawing; for a column that drawing did
  // not show they can put it too far left, so make sure it really lands on the screen.
  while (view.leftCol < target && !willBePlaced(program, target)) view.leftCol += 1;

  view.cursorCol = target;
  if (delta == 0 || view.leftCol != drawnLeft) {
    drawScreen(program);
  } else {
    showCursorCell(program);
  }
}

}  // namespace gridly
