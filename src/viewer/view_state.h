#pragma once
// ViewState and MarkRange: which part of the sheet is on the screen, where the cell cursor
// is, and the block the user marked. Shared by the viewer's commands, the drawing and the
// copy dialog; the per-file cycle resets them for every file (resetForFile).

#include <array>
#include <cstdint>

namespace gridly {

/// Which of the two TopLines row 1 shows.
enum class TopLineChoice { KeyBar, Hint };

struct ViewState {
  static constexpr int kColumnStarts = 40;

  int cursorRow = 0;  ///< sheet row of the cell cursor (0-based, absolute)
  int cursorCol = 0;
  int topRow = 0;  ///< sheet row on screen row 4
  int leftCol = 0;  ///< sheet column from screen column 5
  int screenRows = 21;  ///< sheet rows on the screen: 21, 39 or 46
  int bottomRow = 0;  ///< last sheet row on the screen (last drawScreen)
  int rightCol = 0;  ///< last sheet column placed on the screen, maybe cut off
  /// Entry k (1-40): the screen column where the k-th column from leftCol begins; entry 0
  /// is not used. Entries past the last drawing's columns keep older values.
  std::array<int, kColumnStarts + 1> columnStart{};
  int prevCursorRow = -1;  ///< cell last drawn as the cursor; -1 none
  int prevCursorCol = -1;
  TopLineChoice topLineInUse = TopLineChoice::Hint;
  int savedMouseRow = 1;  ///< pointer cell kept while in 43/50-line mode
  int savedMouseCol = 6;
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

/// A new file: the view at A1 and nothing marked. The screen height, the TopLine choice
/// and the saved pointer cell carry over.
inline void resetForFile(ViewState& view, MarkRange& marks) {
  view.cursorRow = view.cursorCol = view.topRow = view.leftCol = 0;
  marks = MarkRange{};
}

}  // namespace gridly

namespace gridly {

/// The line editor's memory of the cell it drew its cursor on, kept between calls.
struct LineEditorState {
  int editCursorCol = 0;  ///< 0: none
  int editCursorRow = 0;
  uint8_t editCursorAttr = 0;
};

}  // namespace gridly
