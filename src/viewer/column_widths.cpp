#include "startup/program.h"
#include "viewer/cursor_movement.h"
#include "viewer/screen_drawing.h"
#include "viewer/viewer_commands.h"

namespace gridly {

namespace {

// Wider than any column a worksheet file can give (its widths are bytes) and than a copied
// line (200 characters): nothing more can be seen of a wider one.
constexpr int kWidestColumn = 255;

}  // namespace

void narrowColumn(Program& program) {
  const int col = program.view.cursorCol;
  Column* column = program.sheet.column(col);
  if (column != nullptr && column->width > 0) column->setWidth(column->width - 1);
  // A column narrowed to nothing is hidden: the cursor moves on to one that shows.
  moveToColumn(program, 0);
}

void widenColumn(Program& program) {
  const int col = program.view.cursorCol;
  Column* column = program.sheet.column(col);
  if (column != nullptr && column->width < kWidestColumn) column->setWidth(column->width + 1);
  drawScreen(program);
}

void restoreColumnWidths(Program& program) {
  const SheetBounds& bounds = program.sheet.bounds;
  for (int col = bounds.firstCol; col <= bounds.lastCol; ++col) {
    Column* column = program.sheet.column(col);
    if (column == nullptr || column->width == column->originalWidth) continue;
    column->setWidth(column->originalWidth);
  }
  drawScreen(program);
}

}  // namespace gridly
