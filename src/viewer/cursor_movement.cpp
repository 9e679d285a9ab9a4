#include "viewer/cursor_movement.h"

#include <algorithm>

#include "sheet/worksheet.h"
#include "viewer/screen_layout.h"

namespace gridly {

namespace {

bool cursorOnScreen(const ViewState& view, const ScreenLayout& shown) {
  return shown.showsRow(view.cursorRow) && shown.placed(view.cursorCol) != nullptr;
}

// After the cursor was put back into the sheet from outside it (the view starts at A1
// even when the sheet's cells begin further down or right): show it where it now is,
// scrolling to it if that is off the screen, so that the highlight and row 2 never
// describe a cell the cursor has left.
Redraw showMovedCursor(ViewState& view, const ScreenLayout& shown) {
  if (cursorOnScreen(view, shown)) return Redraw::Cursor;
  if (!shown.showsRow(view.cursorRow)) view.topRow = view.cursorRow;
  if (shown.placed(view.cursorCol) == nullptr) view.leftCol = view.cursorCol;
  return Redraw::Screen;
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

// Where column `col` begins once the view starts at view.leftCol, taken from the drawn
// screen's places as if scrolling moved every column into its left neighbour's place (so
// a wide column scrolls by the widths of the columns that were before it). When the drawn
// screen has no such place (it would lie past the columns it placed), the position comes
// from the widths instead.
int assumedStart(const ViewState& view, const Worksheet& sheet, const ScreenLayout& shown,
                 int col) {
  const int place = col - view.leftCol;
  if (place >= 0 && place < shown.scrolledColumnCount()) {
    return shown.scrolledColumns()[place].start;
  }
  return shown.firstSheetCol() + screenWidthOf(sheet, view.leftCol, col - 1);
}

// Whether the next drawing, with the view at view.leftCol, places `col` on the screen.
bool willBePlaced(const ViewState& view, const Worksheet& sheet, ScreenSize size, int col) {
  return layOut(sheet, view, size).placed(col) != nullptr;
}

// Whether the next drawing places `col` whole, or as much of it as the screen can show
// when it is the first column of the part that scrolls.
bool willFit(const ViewState& view, const Worksheet& sheet, ScreenSize size, int col) {
  const ScreenLayout next = layOut(sheet, view, size);
  const PlacedColumn* placed = next.placed(col);
  if (placed == nullptr) return false;
  return placed->start + screenWidth(sheet, col) <= size.columns || col == next.leftCol;
}

// Scrolls the rows down one at a time until the next drawing shows `row`. Titles make the
// rows on the screen other than those from topRow on, so this asks the layout.
void scrollDownToShow(ViewState& view, const Worksheet& sheet, ScreenSize size, int row) {
  while (view.topRow < row && !layOut(sheet, view, size).showsRow(row)) ++view.topRow;
}

// The screen width the title columns kept take.
int titleColumnsWidth(const ScreenLayout& shown) {
  int sum = 0;
  for (int i = 0; i < shown.titleColumns; ++i) sum += shown.columns[static_cast<size_t>(i)].width;
  return sum;
}

// Left, Right and the stay after a width change, on a view with title columns: the
// columns kept as titles are on the screen whatever scrolls, so going to one scrolls
// nothing; any other column is scrolled to as on a screen without titles, by the places
// the next drawing really gives it, since a scroll can also keep or drop the titles.
void scrollToColumnPastTitles(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown,
                              int target) {
  if (shown.isTitleColumn(target)) return;
  if (target > shown.rightCol) {
    view.leftCol = shown.leftCol + 1;
  } else if (target < shown.leftCol) {
    view.leftCol = target;
  }
  while (view.leftCol < target && !willFit(view, sheet, shown.size, target)) view.leftCol += 1;
}

}  // namespace

Redraw cursorUp(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  const int before = view.cursorRow;
  view.cursorRow -= 1;
  if (view.cursorRow < sheet.bounds.firstRow) {
    view.cursorRow = sheet.bounds.firstRow;
    return view.cursorRow != before ? showMovedCursor(view, shown) : Redraw::Cursor;
  }
  // A title row above the part that scrolls is on the screen already.
  if (view.cursorRow < shown.topRow && !shown.showsRow(view.cursorRow)) {
    view.topRow = shown.topRow - 1;
    // Up from the first title row goes to the row above the titles, which the part that
    // scrolls shows once it starts there.
    if (view.cursorRow < view.topRow) view.topRow = view.cursorRow;
    return Redraw::Screen;
  }
  return Redraw::Cursor;
}

Redraw cursorDown(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  const int before = view.cursorRow;
  view.cursorRow += 1;
  if (view.cursorRow > sheet.bounds.lastRow) {
    view.cursorRow = sheet.bounds.lastRow;
    return view.cursorRow != before ? showMovedCursor(view, shown) : Redraw::Cursor;
  }
  if (view.cursorRow > shown.bottomRow) {
    view.topRow = shown.topRow + 1;
    if (view.titles.rows > 0) scrollDownToShow(view, sheet, shown.size, view.cursorRow);
    return Redraw::Screen;
  }
  if (shown.titleRows > 0 && !shown.showsRow(view.cursorRow)) {
    // Down from the last title row, onto the row below it that the part that scrolls has
    // left: it scrolls back to that row.
    view.topRow = view.cursorRow;
    return Redraw::Screen;
  }
  return Redraw::Cursor;
}

Redraw pageUp(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  const int firstRow = sheet.bounds.firstRow;
  const int page = shown.scrolledRows();
  view.cursorRow -= page;
  view.topRow = shown.topRow - page;
  if (view.cursorRow < firstRow || view.topRow < firstRow) {
    view.cursorRow = firstRow;
    view.topRow = firstRow;
  }
  if (view.titles.rows > 0) scrollToCursorRow(view, sheet, shown.size);
  return Redraw::Screen;
}

Redraw pageDown(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  const int lastRow = sheet.bounds.lastRow;
  const int page = shown.scrolledRows();
  view.cursorRow += page;
  view.topRow = shown.topRow + page;
  if (view.cursorRow > lastRow) {
    view.cursorRow = lastRow;
    view.topRow = lastRow;
  }
  if (view.titles.rows > 0) scrollToCursorRow(view, sheet, shown.size);
  return Redraw::Screen;
}

Redraw cursorHome(ViewState& view, const Worksheet&, const ScreenLayout& shown) {
  view.cursorRow = shown.rows.empty() ? view.topRow : shown.rows.front();
  view.cursorCol = shown.columns.empty() ? view.leftCol : shown.columns.front().col;
  return Redraw::Cursor;
}

Redraw cursorEnd(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  view.cursorRow = shown.rows.empty() ? shown.bottomRow : shown.rows.back();
  if (shown.columns.empty()) return Redraw::Cursor;
  view.cursorCol = shown.columns.back().col;
  // The column before a cut-off one, unless that would leave the screen or the sheet:
  // then the cut-off column itself is the best cell there is.
  if (shown.columns.back().cut && shown.columns.size() >= 2) {
    const int before = shown.columns[shown.columns.size() - 2].col;
    if (before >= sheet.bounds.firstCol) view.cursorCol = before;
  }
  return Redraw::Cursor;
}

Redraw nextScreenOfColumns(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  view.leftCol = std::min(shown.rightCol + 1, static_cast<int>(sheet.bounds.lastCol));
  view.cursorCol = view.leftCol;
  return Redraw::Screen;
}

Redraw previousScreenOfColumns(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown) {
  // The columns that come into view share the line with the row numbers and the titles.
  const int room = shown.size.columns - shown.gutterWidth - titleColumnsWidth(shown);
  int sum = 0;
  int col = shown.leftCol;
  for (;;) {
    col -= 1;
    if (col < sheet.bounds.firstCol || screenWidth(sheet, col) + sum > room) break;
    sum += screenWidth(sheet, col);
  }
  view.leftCol = col + 1;
  view.cursorCol = view.leftCol;
  return Redraw::Screen;
}

Redraw goToCell(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int row,
                int col) {
  const SheetBounds& b = sheet.bounds;
  if (b.firstRow > b.lastRow || b.firstCol > b.lastCol) return Redraw::Cursor;
  row = std::clamp<int>(row, b.firstRow, b.lastRow);
  col = std::clamp<int>(col, b.firstCol, b.lastCol);
  if (anyColumnShown(sheet, b.firstCol, b.lastCol)) col = shownColumn(sheet, col, 1);
  const int topRow = view.topRow;
  const int leftCol = view.leftCol;
  view.cursorRow = row;
  view.cursorCol = col;
  // Title rows and columns are on the screen too: the layout, not the scrolled part's
  // corners, says what the user sees.
  if (!shown.showsRow(row)) view.topRow = row;
  const PlacedColumn* placed = shown.placed(col);
  if (placed == nullptr || placed->cut) view.leftCol = col;
  return view.topRow == topRow && view.leftCol == leftCol ? Redraw::Cursor : Redraw::Screen;
}

Redraw moveToColumn(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int delta) {
  const int firstCol = sheet.bounds.firstCol;
  const int lastCol = sheet.bounds.lastCol;
  const int rightEdge = shown.size.columns;
  const int drawnLeft = view.leftCol;

  if (firstCol > lastCol) {  // a sheet without columns: nothing to move to
    return delta == 0 ? Redraw::Screen : Redraw::Cursor;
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

  if (view.titles.cols > 0) {
    scrollToColumnPastTitles(view, sheet, shown, target);
  } else {
    if (target > shown.rightCol) {
      view.leftCol += 1;
    } else if (target < view.leftCol) {
      view.leftCol -= 1;
      // Columns of width 0 passed over can take the target further left than one column.
      if (target < view.leftCol) view.leftCol = target;
    }

    while (view.leftCol < target &&
           assumedStart(view, sheet, shown, target) + screenWidth(sheet, target) > rightEdge) {
      view.leftCol += 1;
    }
    // The drawn places are those of the last drawing; for a column that drawing did not
    // show they can put it too far left, so make sure it really lands on the screen.
    while (view.leftCol < target && !willBePlaced(view, sheet, shown.size, target)) {
      view.leftCol += 1;
    }
  }

  view.cursorCol = target;
  return delta == 0 || view.leftCol != drawnLeft ? Redraw::Screen : Redraw::Cursor;
}

void scrollToCursorRow(ViewState& view, const Worksheet& sheet, ScreenSize size) {
  const ScreenLayout now = layOut(sheet, view, size);
  if (now.showsRow(view.cursorRow)) return;
  if (view.cursorRow < now.topRow) {
    view.topRow = view.cursorRow;
    return;
  }
  view.topRow = std::max(now.topRow, view.cursorRow - now.scrolledRows() + 1);
  scrollDownToShow(view, sheet, size, view.cursorRow);
}

void keepTitleCursorShown(ViewState& view, const Worksheet& sheet, ScreenSize size) {
  if (view.cursorCol < view.leftCol &&
      layOut(sheet, view, size).placed(view.cursorCol) == nullptr) {
    view.leftCol = view.cursorCol;
  }
}

void bringCursorIntoView(ViewState& view, const Worksheet& sheet, ScreenSize size) {
  scrollToCursorRow(view, sheet, size);
  moveToColumn(view, sheet, layOut(sheet, view, size), 0);
}

}  // namespace gridly
