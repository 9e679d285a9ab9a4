#pragma once
// RangeLimit: what a RANGE record makes of the sheet. The file may ask for any rectangle,
// but by default a sheet keeps at most 2500 cells of it (a sheet kept whole: the format's
// own 256 columns by 8192 rows). The viewer starts at A1, so the grids start there
// too unless the file's rectangle lies too far from A1 for that; they are never inverted,
// whatever corners the file gives.

#include <cstdint>

#include "sheet/worksheet.h"

namespace gridly {

struct RangeLimit {
  static constexpr int64_t kMaxCells = 2500;
  /// At most this many columns are kept when the limit cuts a sheet.
  static constexpr int kMaxColsWhenCut = 20;
  /// The last column a sheet can have (IV); column names go no further.
  static constexpr int kLastColumn = 255;

  /// Cells of the rectangle as the file gives it; 0 when it is inverted. Never overflows.
  int64_t requestedCells = 0;
  /// More than kMaxCells were asked for: the file's rectangle was cut.
  bool cut = false;
  /// Rows and columns of the file's rectangle after the cut (0 for an inverted side).
  int definedRows = 0;
  int definedCols = 0;
  /// The grids: from A1 to the far corner of the file's (cut) rectangle, or that rectangle
  /// itself (inside A1..IV32767) when reaching back to A1 would take it past kMaxCells.
  SheetBounds extent;
};

/// Applies the cell limit to a RANGE record's corners (0-based, as the file stores them).
RangeLimit limitRange(int firstCol, int firstRow, int lastCol, int lastRow);

/// The same for a sheet kept whole: no cell limit, only the format's own A1..IV8192. The
/// grids reach from A1 to the far corner of the file's rectangle within those limits;
/// `cut` says that the rectangle reached past them, and the defined rows and columns are
/// those of its part inside.
RangeLimit limitWholeRange(int firstCol, int firstRow, int lastCol, int lastRow);

}  // namespace gridly
