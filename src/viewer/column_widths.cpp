#include "viewer/column_widths.h"

#include "sheet/worksheet.h"
#include "viewer/cursor_movement.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

// Wider than any column a worksheet file can give (its widths are bytes) and than a copied
// line (200 characters): nothing more can be seen of a wider one.
constexpr int kWidestColumn = 255;

}  // namespace

Redraw narrowColumn(Worksheet& sheet, ViewState& view, const ScreenLayout& shown) {
  const int col = view.cursorCol;
  Column* column = sheet.column(col);
  if (column != nullptr && column->width > 0) column->setWidth(column->width - 1);
  // A column narrowed to nothing is hidden: the cursor moves on to one that shows.
  return moveToColumn(view, sheet, shown, 0);
}

Redraw widenColumn(Worksheet& sheet, ViewState& view, ScreenSize size) {
  const int col = view.cursorCol;
  Column* column = sheet.column(col);
  if (column != nullptr && column->width < kWidestColumn) column->setWidth(column->width + 1);
  keepTitleCursorShown(view, sheet, size);
  return Redraw::Screen;
}

Redraw restoreColumnWidths(Worksheet& sheet, ViewState& view, ScreenSize size) {
  const SheetBounds& bounds = sheet.bounds;
  for (int col = bounds.firstCol; col <= bounds.lastCol; ++col) {
    Column* column = sheet.column(col);
    if (column == nullptr || column->width == column->originalWidth) continue;
    column->setWidth(column->originalWidth);
  }
  keepTitleCursorShown(view, sheet, size);
  return Redraw::Screen;
}

}  // namespace gridly
