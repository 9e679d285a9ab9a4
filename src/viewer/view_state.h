#pragma once
// ViewState and MarkRange: what the user chose to see and marked. The viewer owns them;
// everything drawn from them (which columns fit, the last row on the screen) is worked out
// again from them by the layout, never kept beside them.

namespace gridly {

/// Rows and columns kept on the screen while the rest of the sheet scrolls, as a
/// spreadsheet's frozen titles: `rows` rows from `firstRow` and `cols` columns from
/// `firstCol` (0: none). The layout keeps them only while the view has scrolled past
/// their first row or column, and only when they leave room for the rest.
struct Titles {
  int firstRow = 0;
  int rows = 0;
  int firstCol = 0;
  int cols = 0;
  bool operator==(const Titles&) const = default;
};

/// Which of the two TopLines row 1 shows.
enum class TopLineChoice { KeyBar, Hint };

struct ViewState {
  int cursorRow = 0;  ///< sheet row of the cell cursor (0-based, absolute)
  int cursorCol = 0;
  int topRow = 0;          ///< sheet row on screen row 4
  int leftCol = 0;         ///< sheet column from screen column 5
  int screenRows = 21;     ///< sheet rows on the screen: 21, 39 or 46 (or a window's, less 4)
  int screenColumns = 80;  ///< the screen's width: 80, or a window's when the screen fits it
  TopLineChoice topLineInUse = TopLineChoice::Hint;
  int savedMouseRow = 1;  ///< pointer cell kept while in 43/50-line mode
  int savedMouseCol = 6;
  Titles titles;  ///< none unless the file keeps some and everything it holds is shown
  /// The row numbers keep a blank before the first column when the sheet has rows past
  /// 999 (four digits would touch it); everything the file holds is shown.
  bool spacedGutter = false;
};

struct MarkRange {
  int firstCol = -1;
  int lastCol = -1;
  int firstRow = -1;
  int lastRow = -1;
  int rowMarkOpen = 0;
  int colMarkOpen = 0;
  int blockMarkOpen = 0;

  bool empty() const { return firstRow < 0 && firstCol < 0; }
  bool contains(int row, int col) const {
    return firstRow <= row && row <= lastRow && firstCol <= col && col <= lastCol;
  }
};

/// A new file: the view at A1, no titles and nothing marked. The screen's size, the TopLine
/// choice, the saved pointer cell and the gutter's spacing carry over.
inline void resetForFile(ViewState& view, MarkRange& marks) {
  view.cursorRow = view.cursorCol = view.topRow = view.leftCol = 0;
  view.titles = Titles{};
  marks = MarkRange{};
}

}  // namespace gridly
