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
/// Row numbers and a blank (spaced, for a sheet with rows of four digits).
constexpr int kSpacedGutterWidth = 5;
/// The first sheet row (0-based) whose number has four digits.
constexpr int kFirstFourDigitRow = 999;
constexpr int kFrameLines = 4;  ///< TopLine, StatusLine, column letters, InfoLine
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

/// The screen as a view lays it out. Its sheet part is the title rows and columns kept on
/// the screen (none unless the view has titles and has scrolled past them), then the part
/// that scrolls: rows from topRow, columns from leftCol. Without titles the part that
/// scrolls is the whole sheet part and begins at the view's own topRow and leftCol.
struct ScreenLayout {
  ScreenSize size;
  int gutterWidth = layout::kGutterWidth;  ///< screen columns of the row numbers
  int topRow = 0;                          ///< first row of the part that scrolls
  int bottomRow = 0;                       ///< last sheet row on the screen; topRow - 1 when none
  int leftCol = 0;                         ///< first column of the part that scrolls
  int rightCol = 0;  ///< last sheet column placed, maybe cut; leftCol - 1 when none
  /// The title columns kept, then leftCol .. rightCol, in screen order.
  std::vector<PlacedColumn> columns;
  int titleColumns = 0;  ///< how many of `columns` are title columns
  /// The sheet rows from screen row 4 down: the title rows kept, then topRow .. bottomRow.
  std::vector<int> rows;
  int titleRows = 0;  ///< how many of `rows` are title rows

  /// Sheet rows the screen has room for.
  int sheetRows() const { return size.lines - layout::kFrameLines; }
  /// Sheet rows the part that scrolls has room for: a page of PgUp and PgDn.
  int scrolledRows() const { return sheetRows() - titleRows; }
  /// The row below the sheet's rows: the InfoLine, where every question and message of the
  /// viewer is written.
  int promptRow() const { return size.lines; }
  /// The screen column where the first column placed begins, right of the row numbers.
  int firstSheetCol() const { return gutterWidth + 1; }
  /// The placed column `col`, or null when the screen does not show it.
  const PlacedColumn* placed(int col) const;
  /// Whether `col` is one of the title columns kept on the screen.
  bool isTitleColumn(int col) const;
  /// The columns of the part that scrolls: leftCol .. rightCol.
  const PlacedColumn* scrolledColumns() const { return columns.data() + titleColumns; }
  int scrolledColumnCount() const { return static_cast<int>(columns.size()) - titleColumns; }
  /// The screen row that shows sheet row `row`; 0 when the screen does not show it.
  int screenRowOf(int row) const;
  bool showsRow(int row) const { return screenRowOf(row) != 0; }
};

/// Places the rows and columns of `view` on a screen of `size`. First the title columns
/// and rows (see Titles) when the view has scrolled past their first one and they leave
/// room for at least one more; then columns from leftCol (from past the titles when they
/// are kept) while they begin left of the right edge (at most mostPlacedColumns(size) in
/// all, none past the sheet's last column), and rows from topRow while there is room and
/// the sheet has rows.
ScreenLayout layOut(const Worksheet& sheet, const ViewState& view, ScreenSize size);

/// The screen columns of the row numbers for `view` of `sheet`: 4, or 5 when the view
/// spaces them and the sheet has rows past 999.
int gutterWidthFor(const Worksheet& sheet, const ViewState& view);

/// The width a column takes on the screen: its width, or 0 for a negative one.
int screenWidth(const Worksheet& sheet, int col);

/// The screen width of the columns from `firstCol` to `lastCol`; 0 when lastCol < firstCol.
int screenWidthOf(const Worksheet& sheet, int firstCol, int lastCol);

}  // namespace gridly
