#pragma once
// The corners a sheet must show on its InfoLine, worked out from the file's own records.

#include <algorithm>
#include <optional>

#include "realdata/real_files.h"

namespace gridly {

namespace realdata {

constexpr long long kMaxCells = 2500;

// What the sheet's corners must be, worked out from the file's own records: the grids
// reach from A1 to the RANGE's far corner (cut to 20 columns and as many rows as fit in
// 2500 cells when it is larger), and each side of the sheet is the outermost cell on that
// side among the integer, number and label cells that lie on the grids' side of it. An
// axis without such a cell keeps the grids' own extent. Nothing when the grids cannot
// reach back to A1; those files are only checked for being inside the grids.
struct Corners {
  int firstRow, lastRow, firstCol, lastCol;
};

inline std::optional<Corners> expectedCorners(const RealFile& file) {
  if (!file.hasRange) return Corners{0, 0, 0, 0};
  long long cols = file.rangeLastCol - file.rangeFirstCol + 1;
  long long rows = file.rangeLastRow - file.rangeFirstRow + 1;
  if (cols * rows > kMaxCells) {
    if (file.rangeFirstCol != 0 || file.rangeFirstRow != 0) return std::nullopt;
    cols = std::min<long long>(cols, 20);
    rows = std::min<long long>(rows, kMaxCells / cols);
  } else {
    cols = file.rangeLastCol + 1;
    rows = file.rangeLastRow + 1;
    if (cols * rows > kMaxCells || file.rangeFirstCol < 0 || file.rangeFirstRow < 0) {
      return std::nullopt;
    }
  }
  const int lastCol = static_cast<int>(cols - 1);
  const int lastRow = static_cast<int>(rows - 1);
  int seenFirstRow = 9999, seenLastRow = 0, seenFirstCol = 9999, seenLastCol = 0;
  for (const FileCell& cell : file.cells) {
    if (cell.row < 0) continue;
    if (cell.col >= 0) seenFirstCol = std::min(seenFirstCol, cell.col);
    if (cell.col <= lastCol) seenLastCol = std::max(seenLastCol, cell.col);
    seenFirstRow = std::min(seenFirstRow, cell.row);
    if (cell.row <= lastRow) seenLastRow = std::max(seenLastRow, cell.row);
  }
  Corners corners{0, lastRow, 0, lastCol};
  if (seenFirstRow <= seenLastRow && seenLastRow <= lastRow) {
    corners.firstRow = seenFirstRow;
    corners.lastRow = seenLastRow;
  }
  if (seenFirstCol <= seenLastCol && seenLastCol <= lastCol) {
    corners.firstCol = seenFirstCol;
    corners.lastCol = seenLastCol;
  }
  return corners;
}

}  // namespace realdata

}  // namespace gridly
