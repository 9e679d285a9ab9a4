#include "viewer/screen_drawing.h"

#include <algorithm>
#include <string>

#include "format/cell_formatter.h"
#include "format/int_to_text.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/screen_layout.h"
#include "viewer/status_line.h"
#include "viewer/top_lines.h"

namespace gridly {

namespace {

constexpr int kLineRoom = 200;  // blanks behind the gutter: room for any text run-on

std::string cutTo80(const std::string& text) {
  return text.substr(0, layout::kLastCol);
}

// Leading blanks that centre a column letter in w cells: w / 2, a half going to the even
// neighbour (the letter of a 3-wide column stands in its last cell, of a 5-wide one in its
// third).
int letterIndent(int w) {
  if (w % 2 == 0) return w / 2;
  const int below = (w - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}

// Row 3's text, and the layout of the columns on this screen: columnStart, rightCol. The
// walk stops after as many columns as columnStart has entries, so that rightCol is always
// a column whose start is known (only columns of width 0 or 1 can make so many fit).
std::string columnHeader(Program& program) {
  ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  std::string header(layout::kGutterWidth, ' ');
  int placed = 0;
  view.rightCol = view.leftCol - 1;  // nothing placed yet
  for (int col = view.leftCol; static_cast<int>(header.size()) < layout::kLastCol &&
                               col <= sheet.bounds.lastCol && placed < ViewState::kColumnStarts;
       ++col) {
    ++placed;
    view.columnStart[placed] = static_cast<int>(header.size()) + 1;
    const int width =
        std::min(screenWidth(sheet, col), layout::kLastCol - static_cast<int>(header.size()));
    if (width > 0) {
      std::string field = std::string(letterIndent(width), ' ') + sheet.columnName(col);
      field.resize(width, ' ');
      header += field;
    }
    view.rightCol = col;
  }
  return header;
}

// One sheet row: the gutter, then each cell's text from its column's start, running on
// until the next cell with text, cut at screen column 80.
std::string sheetRowLine(const Program& program, int row) {
  const ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  std::string line = intToText(row + 1).substr(0, layout::kGutterWidth);
  line.resize(layout::kGutterWidth + kLineRoom, ' ');
  size_t position = layout::kFirstSheetCol - 1;
  for (int col = view.leftCol; col <= view.rightCol; ++col) {
    const std::string text = cellText(sheet, row, col);
    if (!text.empty()) {
      const size_t length = line.size();
      line.resize(position);
      line += text;
      if (line.size() < length) line.resize(length, ' ');
    }
    position += screenWidth(sheet, col);
  }
  return cutTo80(line);
}

void highlightMarks(Program& program) {
  const MarkRange& marks = program.marks;
  const ViewState& view = program.view;
  const Worksheet& sheet = program.sheet;
  if (marks.firstRow < 0) return;
  const int top = std::max(marks.firstRow, view.topRow);
  const int bottom = std::min(marks.lastRow, view.bottomRow);
  const int left = std::max(marks.firstCol, view.leftCol);
  const int right = std::min(marks.lastCol, view.rightCol);
  if (top > bottom || left > right) return;
  const int x1 = layout::kFirstSheetCol + screenWidthOf(sheet, view.leftCol, left - 1);
  const int x2 = std::min(layout::kFirstSheetCol + screenWidthOf(sheet, view.leftCol, right) - 1,
                          layout::kLastCol);
  if (x1 > x2) return;
  program.screen.fillAttr(layout::kFirstSheetRow + top - view.topRow, x1,
                          layout::kFirstSheetRow + bottom - view.topRow, x2,
                          program.colors.markAttr);
}

}  // namespace

void drawScreen(Program& program) {
  TextScreen& screen = program.screen;
  ViewState& view = program.view;
  const ColorScheme& colors = program.colors;
  if (program.mouseActive) program.mouse.hideMouse();

  screen.setColors(colors.cellPair);
  screen.clearScreen();
  const std::string topLine =
      view.topLineInUse == TopLineChoice::KeyBar ? keyBarTopLine() : hintTopLine();
  screen.putTextAttr(cutTo80(topLine), layout::kTopLineRow, 1, colors.frameAttr);
  screen.putText(columnHeader(program), layout::kHeaderRow, 1);

  view.bottomRow =
      std::min(view.topRow + view.screenRows - 1, static_cast<int>(program.sheet.bounds.lastRow));
  for (int row = view.topRow; row <= view.bottomRow; ++row) {
    screen.putText(sheetRowLine(program, row), layout::kFirstSheetRow + row - view.topRow, 1);
  }

  const int infoRow = layout::promptRow(view);
  screen.putText(cutTo80(program.infoLine), infoRow, 1);
  screen.fillAttr(layout::kHeaderRow, 1, layout::kHeaderRow, layout::kLastCol, colors.frameAttr);
  screen.fillAttr(layout::kHeaderRow, 1, infoRow - 1, layout::kGutterWidth, colors.frameAttr);
  screen.fillAttr(infoRow, 1, infoRow, layout::kLastCol, colors.frameAttr);

  highlightMarks(program);

  view.prevCursorRow = -1;
  view.prevCursorCol = -1;
  showCursorCell(program);
  if (program.mouseActive) program.mouse.showMouse();
}

}  // namespace gridly
