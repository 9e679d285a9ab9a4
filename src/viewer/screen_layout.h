#pragma once
// The screen's layout: where the parts of the viewer screen lie, and which sheet rows and
// columns a view puts on a screen of a given size. A pure function of the sheet's widths,
// the view and the size; the render draws from it and the commands reason with it about
// the screen the user is looking at.

#include <vector>

#include "viewer/view_state.h"

namespace gridly {

class Worksheet;

/// The text screen: columns and lines (80 x 25, 43 or 50, or a window's size).
struct ScreenSize {
  int columns = 80;
  int lines = 25;
  bool operator==(const ScreenSize&) const = default;
};

namespace layout {
constexpr int kTopLineRow = 1;
constexpr int kStatusRow = 2;
constexpr int kHeaderRow = 3;
constexpr int kFirstSheetRow = 4;  ///< screen row of topRow
constexpr int kGutterWidth = 4;    ///< row numbers in screen columns 1-4
constexpr int kFirstSheetCol = 5;  ///< screen column where leftCol begins
constexpr int kFrameLines = 4;     ///< TopLine, StatusLine, column letters, InfoLine
/// Columns that one screen of 80 columns places at most. Only columns 0 or 1 wide can make
/// more fit on 80 columns; keeping to this many keeps the last column placed one whose
/// start is known.
constexpr int kMostPlacedColumns = 40;
}  // namespace layout

/// Columns a screen of `size` places at most: layout::kMostPlacedColumns, or on a wider
/// screen as many columns 2 wide as it holds, so that only columns 0 or 1 wide meet the
/// limit there too.
constexpr int mostPlacedColumns(ScreenSize size) {
  const int twoWide = (size.columns - layout::kGutterWidth) / 2;
  return twoWide > layout::kMostPlacedColumns ? twoWide : layout::kMostPlacedColumns;
}

/// The screen a view is shown on: its columns, its sheet rows and the four frame lines.
constexpr ScreenSize screenSizeFor(const ViewState& view) {
  return {view.screenColumns, view.screenRows + layout::kFrameLines};
}

/// One sheet column on the screen.
struct PlacedColumn {
  int col = 0;       ///< sheet column
  int start = 0;     ///< screen column (1-based) where it begins
  int width = 0;     ///< screen cells it takes: its width, cut at the screen's right edge
  bool cut = false;  ///< it runs past the right edge (its last character is not shown)
  bool operator==(const PlacedColumn&) const = default;
};

struct ScreenLayout {
  ScreenSize size;
  int topRow = 0;
  int bottomRow = 0;  ///< last sheet row on the screen; topRow - 1 when none
  int leftCol = 0;
  int rightCol = 0;  ///< last sheet column placed, maybe cut; leftCol - 1 when none
  std::vector<PlacedColumn> columns;  ///< leftCol .. rightCol in order

  /// Sheet rows the screen has room for.
  int sheetRows() const { return size.lines - layout::kFrameLines; }
  /// The row below the sheet's rows: the InfoLine, where every question and message of the
  /// viewer is written.
  int promptRow() const { return size.lines; }
  /// The placed column `col`, or null when the screen does not show it.
  const PlacedColumn* placed(int col) const;
};

/// Places the rows and columns of `view` on a screen of `size`: columns from leftCol while
/// they begin left of the right edge (at most mostPlacedColumns(size), none past the
/// sheet's last column), rows from topRow while there is room and the sheet has rows.
ScreenLayout layOut(const Worksheet& sheet, const ViewState& view, ScreenSize size);

/// The width a column takes on the screen: its width, or 0 for a negative one.
int screenWidth(const Worksheet& sheet, int col);

/// The screen width of the columns from `firstCol` to `lastCol`; 0 when lastCol < firstCol.
int screenWidthOf(const Worksheet& sheet, int firstCol, int lastCol);

}  // namespace gridly
