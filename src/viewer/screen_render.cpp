#include "viewer/screen_render.h"

#include <algorithm>
#include <string>

#include "format/cell_formatter.h"
#include "format/int_to_text.h"
#include "platform/text_screen.h"
#include "sheet/worksheet.h"
#include "viewer/color_scheme.h"
#include "viewer/hidden_columns.h"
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
  std::string header(static_cast<size_t>(layout.gutterWidth), ' ');
  for (const PlacedColumn& placed : layout.columns) {
    if (placed.width == 0) continue;
    std::string field = std::string(letterIndent(placed.width), ' ') + sheet.columnName(placed.col);
    field.resize(placed.width, ' ');
    header += field;
  }
  return header;
}

// Whether a title column's text may run on into the part that scrolls: only when that part
// goes on where the titles end in the sheet too, so that a text never runs on over columns
// that are not its neighbours.
bool titlesRunOn(const ScreenLayout& layout) {
  return layout.titleColumns == 0 ||
         layout.columns[static_cast<size_t>(layout.titleColumns - 1)].col + 1 == layout.leftCol;
}

// One sheet row: the gutter, then each cell's text from its column's start, running on
// until the next cell with text, cut at the right edge.
std::string sheetRowLine(const Worksheet& sheet, const ScreenLayout& layout, int row) {
  const auto gutter = static_cast<size_t>(layout.gutterWidth);
  // The number stands left in the gutter; a spaced gutter keeps its last place blank.
  std::string line = intToText(row + 1).substr(0, layout::kGutterWidth);
  line.resize(gutter + kLineRoom, ' ');
  const bool runOn = titlesRunOn(layout);
  for (size_t i = 0; i < layout.columns.size(); ++i) {
    const PlacedColumn& placed = layout.columns[i];
    if (!runOn && static_cast<int>(i) == layout.titleColumns) {
      const size_t length = line.size();
      line.resize(static_cast<size_t>(placed.start - 1));
      line.resize(length, ' ');
    }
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

// The marked cells the screen shows, in the mark colours: the block cut to each run of
// placed rows and columns (the titles kept and the part that scrolls are two runs).
void highlightMarks(const ViewerModel& model, TextScreen& screen) {
  const MarkRange& marks = model.marks;
  const ScreenLayout& layout = model.layout;
  if (marks.firstRow < 0) return;
  for (size_t i = 0; i < layout.rows.size(); ++i) {
    const int row = layout.rows[i];
    if (row < marks.firstRow || row > marks.lastRow) continue;
    const int screenRow = layout::kFirstSheetRow + static_cast<int>(i);
    for (const PlacedColumn& placed : layout.columns) {
      if (placed.col < marks.firstCol || placed.col > marks.lastCol || placed.width == 0) continue;
      screen.fillAttr(screenRow, placed.start, screenRow, placed.start + placed.width - 1,
                      model.colors.markAttr);
    }
  }
}

// The cursor cell in the frame colours, when the screen shows it: a cell in a column of
// width 0, or one outside the rows and columns placed, has no cells to colour.
void highlightCursor(const ViewerModel& model, TextScreen& screen) {
  const ViewState& view = model.view;
  const ScreenLayout& layout = model.layout;
  const int row = layout.screenRowOf(view.cursorRow);
  const PlacedColumn* placed = layout.placed(view.cursorCol);
  if (row == 0 || placed == nullptr || placed->width == 0) return;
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
  for (size_t i = 0; i < layout.rows.size(); ++i) {
    screen.putText(sheetRowLine(model.sheet, layout, layout.rows[i]),
                   layout::kFirstSheetRow + static_cast<int>(i), 1);
  }
  const int infoRow = layout.promptRow();
  screen.putText(cutToWidth(model.infoLine, layout), infoRow, 1);
  screen.fillAttr(layout::kHeaderRow, 1, layout::kHeaderRow, columns, colors.frameAttr);
  screen.fillAttr(layout::kHeaderRow, 1, infoRow - 1, layout.gutterWidth, colors.frameAttr);
  screen.fillAttr(infoRow, 1, infoRow, columns, colors.frameAttr);
  highlightMarks(model, screen);
  highlightCursor(model, screen);
  screen.putText(
      withNote(statusText(model.sheet, model.view.cursorRow, model.view.cursorCol, columns),
               model.statusNote),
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
