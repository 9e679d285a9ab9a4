#include "viewer/screen_layout.h"

#include <algorithm>

#include "sheet/worksheet.h"

namespace gridly {

namespace {

// The title rows or columns that lie in the sheet: `count` from `first`, cut to
// low .. high. Empty (last < first) when there are none.
struct Band {
  int first = 0;
  int last = -1;
  int count() const { return last - first + 1; }
};

Band titleBand(int first, int count, int low, int high) {
  if (count <= 0) return {};
  return {std::max(first, low), std::min(first + count - 1, high)};
}

// Title columns are kept once the view has scrolled past the first of them, when they
// leave room on the line for a column of the part that scrolls and a place among the
// columns placed.
Band keptTitleColumns(const Worksheet& sheet, const ViewState& view, ScreenSize size, int gutter) {
  const Band band = titleBand(view.titles.firstCol, view.titles.cols, sheet.bounds.firstCol,
                              sheet.bounds.lastCol);
  if (band.count() <= 0 || view.leftCol <= band.first) return {};
  if (gutter + screenWidthOf(sheet, band.first, band.last) >= size.columns) return {};
  if (band.count() >= mostPlacedColumns(size)) return {};
  return band;
}

// Title rows likewise, when they leave a row for the part that scrolls.
Band keptTitleRows(const Worksheet& sheet, const ViewState& view, int sheetRows) {
  const Band band = titleBand(view.titles.firstRow, view.titles.rows, sheet.bounds.firstRow,
                              sheet.bounds.lastRow);
  if (band.count() <= 0 || view.topRow <= band.first) return {};
  if (band.count() >= sheetRows) return {};
  return band;
}

}  // namespace

const PlacedColumn* ScreenLayout::placed(int col) const {
  // The title columns lie left of the part that scrolls; both are in sheet order.
  for (int i = 0; i < titleColumns; ++i) {
    if (columns[static_cast<size_t>(i)].col == col) return &columns[static_cast<size_t>(i)];
  }
  if (col < leftCol || col > rightCol) return nullptr;
  return &columns[static_cast<size_t>(titleColumns + col - leftCol)];
}

bool ScreenLayout::isTitleColumn(int col) const {
  const PlacedColumn* column = placed(col);
  return column != nullptr && column < scrolledColumns();
}

int ScreenLayout::screenRowOf(int row) const {
  for (int i = 0; i < titleRows; ++i) {
    if (rows[static_cast<size_t>(i)] == row) return layout::kFirstSheetRow + i;
  }
  if (row < topRow || row > bottomRow) return 0;
  return layout::kFirstSheetRow + titleRows + row - topRow;
}

ScreenLayout layOut(const Worksheet& sheet, const ViewState& view, ScreenSize size) {
  ScreenLayout placed;
  placed.size = size;
  placed.gutterWidth = gutterWidthFor(sheet, view);

  // The column letters' line: the gutter, the title columns kept, then each column's
  // field, as long as the line has not reached the right edge.
  int lineLength = placed.gutterWidth;
  const int most = mostPlacedColumns(size);
  const Band titleCols = keptTitleColumns(sheet, view, size, placed.gutterWidth);
  for (int col = titleCols.first; col <= titleCols.last; ++col) {
    const int width = screenWidth(sheet, col);
    placed.columns.push_back({col, lineLength + 1, width, false});
    lineLength += width;
  }
  placed.titleColumns = static_cast<int>(placed.columns.size());
  placed.leftCol =
      placed.titleColumns > 0 ? std::max(view.leftCol, titleCols.last + 1) : view.leftCol;
  placed.rightCol = placed.leftCol - 1;
  for (int col = placed.leftCol; lineLength < size.columns && col <= sheet.bounds.lastCol &&
                                 static_cast<int>(placed.columns.size()) < most;
       ++col) {
    const int start = lineLength + 1;
    const int width = screenWidth(sheet, col);
    const int shown = std::min(width, size.columns - lineLength);
    placed.columns.push_back({col, start, shown, start + width - 1 > size.columns});
    lineLength += shown;
    placed.rightCol = col;
  }

  const Band titleRows = keptTitleRows(sheet, view, placed.sheetRows());
  for (int row = titleRows.first; row <= titleRows.last; ++row) placed.rows.push_back(row);
  placed.titleRows = static_cast<int>(placed.rows.size());
  placed.topRow = placed.titleRows > 0 ? std::max(view.topRow, titleRows.last + 1) : view.topRow;
  placed.bottomRow =
      std::min(placed.topRow + placed.scrolledRows() - 1, static_cast<int>(sheet.bounds.lastRow));
  for (int row = placed.topRow; row <= placed.bottomRow; ++row) placed.rows.push_back(row);
  return placed;
}

int gutterWidthFor(const Worksheet& sheet, const ViewState& view) {
  return view.spacedGutter && sheet.bounds.lastRow >= layout::kFirstFourDigitRow
             ? layout::kSpacedGutterWidth
             : layout::kGutterWidth;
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
