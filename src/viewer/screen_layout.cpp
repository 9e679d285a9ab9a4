#include "viewer/screen_layout.h"

#include <algorithm>

#include "sheet/worksheet.h"

namespace gridly {

const PlacedColumn* ScreenLayout::placed(int col) const {
  if (col < leftCol || col > rightCol) return nullptr;
  return &columns[static_cast<size_t>(col - leftCol)];
}

ScreenLayout layOut(const Worksheet& sheet, const ViewState& view, ScreenSize size) {
  ScreenLayout placed;
  placed.size = size;
  placed.topRow = view.topRow;
  placed.leftCol = view.leftCol;
  placed.rightCol = view.leftCol - 1;
  // The column letters' line: the gutter, then each column's field, as long as the line
  // has not reached the right edge.
  int lineLength = layout::kGutterWidth;
  const int most = mostPlacedColumns(size);
  for (int col = view.leftCol; lineLength < size.columns && col <= sheet.bounds.lastCol &&
                               static_cast<int>(placed.columns.size()) < most;
       ++col) {
    const int start = lineLength + 1;
    const int width = screenWidth(sheet, col);
    const int shown = std::min(width, size.columns - lineLength);
    placed.columns.push_back({col, start, shown, start + width - 1 > size.columns});
    lineLength += shown;
    placed.rightCol = col;
  }
  placed.bottomRow =
      std::min(view.topRow + placed.sheetRows() - 1, static_cast<int>(sheet.bounds.lastRow));
  return placed;
}

int screenWidth(const Worksheet& sheet, int col) {
  return std::max(sheet.width(col), 0);
}

int screenWidthOf(const Worksheet& sheet, int firstCol, int lastCol) {
  int sum = 0;
  for (int col = firstCol; col <= lastCol; ++col) sum += screenWidth(sheet, col);
  return sum;
}

}  // namespace gridly
