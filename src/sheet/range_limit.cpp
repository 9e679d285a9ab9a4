#include "sheet/range_limit.h"

#include <algorithm>

namespace gridly {

namespace {

struct Rect {
  int firstCol, firstRow, lastCol, lastRow;
  int64_t cols() const { return std::max<int64_t>(int64_t{lastCol} - firstCol + 1, 0); }
  int64_t rows() const { return std::max<int64_t>(int64_t{lastRow} - firstRow + 1, 0); }
  int64_t cells() const { return cols() * rows(); }
};

// Keeps the first 20 columns, then as many whole rows as fit in the limit with them.
void cutToLimit(Rect& rect) {
  if (rect.cols() > RangeLimit::kMaxColsWhenCut) {
    rect.lastCol = rect.firstCol + RangeLimit::kMaxColsWhenCut - 1;
  }
  const int64_t rowsThatFit = RangeLimit::kMaxCells / rect.cols();
  if (rect.rows() > rowsThatFit) rect.lastRow = static_cast<int>(rect.firstRow + rowsThatFit - 1);
}

}  // namespace

RangeLimit limitRange(int firstCol, int firstRow, int lastCol, int lastRow) {
  RangeLimit limit;
  Rect defined{firstCol, firstRow, lastCol, lastRow};
  limit.requestedCells = defined.cells();
  if (limit.requestedCells > RangeLimit::kMaxCells) {
    limit.cut = true;
    cutToLimit(defined);
  }
  limit.definedRows = static_cast<int>(defined.rows());
  limit.definedCols = static_cast<int>(defined.cols());

  // The grids reach from A1 to the far corner, so that the view can start at A1 as it does
  // for every sheet; rows and columns left of or above the file's rectangle simply stay
  // empty. A rectangle so far from A1 that this would pass the limit keeps its own place
  // instead: cutting the grids from A1 would drop the very cells the file holds.
  Rect grid{0, 0, std::clamp(defined.lastCol, 0, RangeLimit::kLastColumn),
            std::max(defined.lastRow, 0)};
  if (grid.cells() > RangeLimit::kMaxCells) {
    grid.firstCol = std::clamp(defined.firstCol, 0, RangeLimit::kLastColumn);
    grid.lastCol = std::clamp(defined.lastCol, grid.firstCol, RangeLimit::kLastColumn);
    grid.firstRow = std::max(defined.firstRow, 0);
    grid.lastRow = std::max(defined.lastRow, grid.firstRow);
    if (grid.cells() > RangeLimit::kMaxCells) cutToLimit(grid);
  }
  limit.extent = {static_cast<int16_t>(grid.firstRow), static_cast<int16_t>(grid.lastRow),
                  static_cast<int16_t>(grid.firstCol), static_cast<int16_t>(grid.lastCol)};
  return limit;
}

RangeLimit limitWholeRange(int firstCol, int firstRow, int lastCol, int lastRow) {
  constexpr int kLastRow = Worksheet::kLastWholeRow;
  constexpr int kLastCol = Worksheet::kLastWholeCol;
  RangeLimit limit;
  const Rect asked{firstCol, firstRow, lastCol, lastRow};
  limit.requestedCells = asked.cells();
  const Rect inside{std::max(firstCol, 0), std::max(firstRow, 0), std::min(lastCol, kLastCol),
                    std::min(lastRow, kLastRow)};
  limit.cut = inside.cells() != asked.cells();
  limit.definedRows = static_cast<int>(inside.rows());
  limit.definedCols = static_cast<int>(inside.cols());
  limit.extent = {0, static_cast<int16_t>(std::clamp(lastRow, 0, kLastRow)), 0,
                  static_cast<int16_t>(std::clamp(lastCol, 0, kLastCol))};
  return limit;
}

}  // namespace gridly
