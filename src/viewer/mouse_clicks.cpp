#include "viewer/mouse_clicks.h"

#include <algorithm>

#include "sheet/worksheet.h"
#include "viewer/cursor_movement.h"
#include "viewer/screen_layout.h"

namespace gridly {

namespace {

struct TopLineField {
  int firstCol;
  int lastCol;
  KeyCode key;
};

// The bracketed fields and the four arrows of the key bar.
constexpr TopLineField kTopLineFields[] = {
    {4, 12, keys::kF1},    {14, 18, keys::kEscape}, {20, 26, keys::kAltL},  {28, 34, keys::kAltC},
    {36, 42, keys::kAltP}, {44, 49, keys::kPgUp},   {51, 56, keys::kPgDn},  {58, 63, keys::kHome},
    {65, 69, keys::kEnd},  {71, 71, keys::kLeft},   {73, 73, keys::kRight}, {75, 75, keys::kUp},
    {77, 77, keys::kDown},
};

}  // namespace

KeyCode topLineKey(int col) {
  for (const TopLineField& field : kTopLineFields) {
    if (col >= field.firstCol && col <= field.lastCol) return field.key;
  }
  return keys::kNone;
}

bool isSheetRow(const ScreenLayout& shown, int row) {
  return row >= layout::kFirstSheetRow && row < layout::kFirstSheetRow + shown.sheetRows();
}

Redraw goToClickedCell(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int y,
                       int x) {
  const size_t place = static_cast<size_t>(y - layout::kFirstSheetRow);
  view.cursorRow = place < shown.rows.size() ? shown.rows[place] : sheet.bounds.lastRow;
  // A click on a title column kept on the screen: that column, which is there whatever
  // scrolls.
  for (int i = 0; i < shown.titleColumns; ++i) {
    const PlacedColumn& title = shown.columns[static_cast<size_t>(i)];
    if (x >= title.start && x < title.start + title.width) {
      view.cursorCol = title.col;
      return Redraw::Cursor;
    }
  }
  // Find the first column that starts right of the click, then step back onto the clicked
  // one with moveToColumn, which also passes over columns of width 0 and scrolls. The
  // search starts where the part that scrolls begins (after the row numbers and the titles).
  int col = shown.leftCol;
  int edge = shown.firstSheetCol() - 1;
  for (int i = 0; i < shown.titleColumns; ++i) edge += shown.columns[static_cast<size_t>(i)].width;
  while (x > edge) {
    ++col;
    if (col > sheet.bounds.lastCol) break;
    edge += screenWidth(sheet, col - 1);
  }
  view.cursorCol = col;
  return moveToColumn(view, sheet, shown, -1);
}

}  // namespace gridly
