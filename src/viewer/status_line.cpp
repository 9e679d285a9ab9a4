#include "viewer/status_line.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "format/format_name.h"
#include "format/formula_text.h"
#include "format/int_to_text.h"
#include "format/text_charset.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/screen_layout.h"

namespace gridly {

namespace {

struct Rect {
  int row = 0;
  int left = 0;
  int right = 0;
};

// The screen cells of sheet cell (row, col) as the last drawing laid them out. A cell in a
// column of width 0, or one that the last drawing did not place on the screen, has none:
// then nothing is coloured for it rather than some cell the table happens to point at.
bool cellRect(const Program& program, int row, int col, Rect& rect) {
  const ViewState& view = program.view;
  if (row < view.topRow || row > view.bottomRow) return false;
  if (col < view.leftCol || col > view.rightCol) return false;
  const int entry = col - view.leftCol + 1;
  if (entry < 1 || entry > ViewState::kColumnStarts) return false;
  rect.row = layout::kFirstSheetRow + row - view.topRow;
  rect.left = view.columnStart[entry];
  rect.right = std::min(rect.left + screenWidth(program.sheet, col) - 1, layout::kLastCol);
  return rect.left >= layout::kFirstSheetCol && rect.left <= rect.right;
}

void colourCell(Program& program, int row, int col, uint8_t attr) {
  Rect rect;
  if (cellRect(program, row, col, rect)) {
    program.screen.fillAttr(rect.row, rect.left, rect.row, rect.right, attr);
  }
}

int labelNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(std::lround(value));
}

std::string statusText(const Program& program) {
  const ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  std::string text = sheet.columnName(view.cursorCol) + intToText(view.cursorRow + 1) + ": ";
  const CellRecord& cell = sheet.cell(view.cursorRow, view.cursorCol);
  switch (cell.kind) {
    case CellKind::Empty:
      break;
    case CellKind::Label:
      text += screenText(sheet, sheet.labels.label(labelNumber(cell.value)));
      break;
    default:
      text += formatName(cell.format, sheet.everyFormat) + " " + valueText(cell.value);
      break;
  }
  // A formula cell of a sheet shown whole: its formula after its value, decoded here, for
  // the one cell on the status line, and never while loading.
  if (const std::optional<std::string_view> compiled =
          sheet.formula(view.cursorRow, view.cursorCol)) {
    text += "  " + screenText(sheet, formulaText(*compiled, view.cursorRow, view.cursorCol,
                                                 sheet.version));
  }
  text.resize(layout::kLastCol, ' ');
  return text;
}

}  // namespace

void showCursorCell(Program& program) {
  ViewState& view = program.view;
  const ColorScheme& colors = program.colors;
  if (view.prevCursorCol >= 0) {
    const bool marked = program.marks.contains(view.prevCursorRow, view.prevCursorCol);
    colourCell(program, view.prevCursorRow, view.prevCursorCol,
               marked ? colors.markAttr : colors.cellAttr);
  }
  colourCell(program, view.cursorRow, view.cursorCol, colors.frameAttr);
  program.screen.putText(statusText(program), layout::kStatusRow, 1);
  view.prevCursorRow = view.cursorRow;
  view.prevCursorCol = view.cursorCol;
}

}  // namespace gridly
