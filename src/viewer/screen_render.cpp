#include "viewer/screen_render.h"

#include <algorithm>
#include <string>

#include "format/cell_formatter.h"
#include "format/int_to_text.h"
#include "platform/text_screen.h"
#include "sheet/worksheet.h"
#include "viewer/color_scheme.h"
#include "viewer/status_line.h"
#include "viewer/top_lines.h"

namespace gridly {

namespace {

constexpr int kLineRoom = 200;  // blanks behind the gutter: room for any text run-on

// Leading blanks that centre a column letter in w cells: w / 2, a half going to the even
// neighbour (the letter of a 3-wide column stands in its last cell, of a 5-wide one in its
// third).
int letterIndent(int w) {
  if (w % 2 == 0) return w / 2;
  const int below = (w - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}

// Row 3: blanks over the gutter, then each placed column's letters centred in the cells it
// has on the screen.
std::string columnHeader(const Worksheet& sheet, const ScreenLayout& layout) {
  std::string header(layout::kGutterWidth, ' ');
  for (const PlacedColumn& placed : layout.columns) {
    if (placed.width == 0) continue;
    std::string field = std::string(letterIndent(placed.width), ' ') + sheet.columnName(placed.col);
    field.resize(placed.width, ' ');
    header += field;
  }
  return header;
}

// One sheet row: the gutter, then each cell's text from its column's start, running on
// until the next cell with text, cut at the right edge.
std::string sheetRowLine(const Worksheet& sheet, const ScreenLayout& layout, int row) {
  std::string line = intToText(row + 1).substr(0, layout::kGutterWidth);
  line.resize(layout::kGutterWidth + kLineRoom, ' ');
  for (const PlacedColumn& placed : layout.columns) {
    const std::string text = cellText(sheet, row, placed.col);
    if (text.empty()) continue;
    const size_t length = line.size();
    line.resize(static_cast<size_t>(placed.start - 1));
    line += text;
    if (line.size() < length) line.resize(length, ' ');
  }
  line.resize(static_cast<size_t>(layout.size.columns), ' ');
  return line;
}

// The screen row of a sheet row on this screen.
int screenRowOf(const ScreenLayout& layout, int row) {
  return layout::kFirstSheetRow + row - layout.topRow;
}

void highlightMarks(const ViewerModel& model, TextScreen& screen) {
  const MarkRange& marks = model.marks;
  const ScreenLayout& layout = model.layout;
  if (marks.firstRow < 0) return;
  const int top = std::max(marks.firstRow, layout.topRow);
  const int bottom = std::min(marks.lastRow, layout.bottomRow);
  const int left = std::max(marks.firstCol, layout.leftCol);
  const int right = std::min(marks.lastCol, layout.rightCol);
  if (top > bottom || left > right) return;
  const PlacedColumn* first = layout.placed(left);
  const PlacedColumn* last = layout.placed(right);
  const int x1 = first->start;
  const int x2 = last->start + last->width - 1;
  if (x1 > x2) return;
  screen.fillAttr(screenRowOf(layout, top), x1, screenRowOf(layout, bottom), x2,
                  model.colors.markAttr);
}

// The cursor cell in the frame colours, when the screen shows it: a cell in a column of
// width 0, or one outside the rows and columns placed, has no cells to colour.
void highlightCursor(const ViewerModel& model, TextScreen& screen) {
  const ViewState& view = model.view;
  const ScreenLayout& layout = model.layout;
  if (view.cursorRow < layout.topRow || view.cursorRow > layout.bottomRow) return;
  const PlacedColumn* placed = layout.placed(view.cursorCol);
  if (placed == nullptr || placed->width == 0) return;
  const int row = screenRowOf(layout, view.cursorRow);
  screen.fillAttr(row, placed->start, row, placed->start + placed->width - 1,
                  model.colors.frameAttr);
}

std::string cutToWidth(const std::string& text, const ScreenLayout& layout) {
  return text.substr(0, static_cast<size_t>(layout.size.columns));
}

void renderSheet(const ViewerModel& model, TextScreen& screen) {
  const ScreenLayout& layout = model.layout;
  const ColorScheme& colors = model.colors;
  const int columns = layout.size.columns;
  screen.setColors(colors.cellPair);
  screen.clearScreen();
  const std::string topLine =
      model.view.topLineInUse == TopLineChoice::KeyBar ? keyBarTopLine() : hintTopLine();
  screen.putTextAttr(topLineToWidth(topLine, columns), layout::kTopLineRow, 1, colors.frameAttr);
  screen.putText(columnHeader(model.sheet, layout), layout::kHeaderRow, 1);
  for (int row = layout.topRow; row <= layout.bottomRow; ++row) {
    screen.putText(sheetRowLine(model.sheet, layout, row), screenRowOf(layout, row), 1);
  }
  const int infoRow = layout.promptRow();
  screen.putText(cutToWidth(model.infoLine, layout), infoRow, 1);
  screen.fillAttr(layout::kHeaderRow, 1, layout::kHeaderRow, columns, colors.frameAttr);
  screen.fillAttr(layout::kHeaderRow, 1, infoRow - 1, layout::kGutterWidth, colors.frameAttr);
  screen.fillAttr(infoRow, 1, infoRow, columns, colors.frameAttr);
  highlightMarks(model, screen);
  highlightCursor(model, screen);
  screen.putText(statusText(model.sheet, model.view.cursorRow, model.view.cursorCol, columns),
                 layout::kStatusRow, 1);
}

}  // namespace

void render(const ViewerModel& model, TextScreen& screen) {
  const ScreenSize size = model.layout.size;
  if (screen.lines() != size.lines || screen.columns() != size.columns) {
    screen.resize(size.lines, size.columns);
  }
  renderSheet(model, screen);
  renderPromptRowState(model.promptRow, model.colors, model.layout.promptRow(), screen);
  renderOverlay(model.overlay, model.colors, model.layout.promptRow(), screen);
}

}  // namespace gridly
