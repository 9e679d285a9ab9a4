#pragma once
// Small sheets for the viewer's tests, built straight into the Worksheet (cells and widths
// set by hand), on a TestProgram, and ways to look at what a command changed on the screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/cell_formatter.h"
#include "platform/display.h"
#include "sheet/worksheet.h"
#include "support/test_program.h"

namespace gridly {

constexpr uint8_t kFrame = 0x1F;  // the default colours' attributes
constexpr uint8_t kCell = 0x0F;
constexpr uint8_t kMark = 0x7F;

/// Sizes the sheet to rows x cols from A1, every column `width` wide, and puts the view
/// at A1 with nothing marked.
inline void makeSheet(Program& program, int rows, int cols, int width = 8) {
  program.sheet.sizeWorksheet(
      {0, static_cast<int16_t>(rows - 1), 0, static_cast<int16_t>(cols - 1)});
  for (int col = 0; col < cols; ++col) program.sheet.column(col)->width = width;
  resetForFile(program.view, program.marks);
}

inline void setWidths(Program& program, const std::vector<int>& widths) {
  for (size_t col = 0; col < widths.size(); ++col) {
    program.sheet.column(static_cast<int>(col))->width = widths[col];
  }
}

/// A label cell, and the text it shows at its column's width as the test expects it.
inline void putLabel(Program& program, int row, int col, const std::string& label,
                     const std::string& shown) {
  const int number = program.sheet.labels.addLabel(label);
  program.sheet.setCell(row, col, {CellKind::Label, 0, static_cast<double>(number)});
  EXPECT_EQ(cellText(program.sheet, row, col), shown) << "the label " << label;
}

inline void putNumber(Program& program, int row, int col, double value, int format,
                      const std::string& shown, CellKind kind = CellKind::Number) {
  program.sheet.setCell(row, col, {kind, static_cast<int16_t>(format), value});
  EXPECT_EQ(cellText(program.sheet, row, col), shown) << "the number " << value;
}

/// Start-up with a mouse: the driver found, the pointer shown on the key bar.
inline void useMouse(TestProgram& t) {
  t.program.mouseButtons = t.mouse.detectMouse();
  t.program.mouseActive = true;
  t.program.view.topLineInUse = TopLineChoice::KeyBar;
  t.mouse.moveMouse(1, 6);
  t.mouse.showMouse();
}

/// Text of screen row r from column `from` (1-based), `count` characters.
inline std::string cells(const TestProgram& t, int r, int from, int count) {
  return t.row(r).substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

/// Puts a character into the last cell of the last sheet row that only a full redraw
/// (which clears the screen and rewrites every sheet row) removes; a redraw of the cursor
/// cells and the StatusLine changes no character there, and neither does Esc.
inline void plantSentinel(TestProgram& t) {
  t.screen.putText("\x01", t.program.view.screenRows + 3, 80);
}
inline bool fullyRedrawn(const TestProgram& t) {
  return t.screen.readScreenChar(t.program.view.screenRows + 3, 80) != 0x01;
}

struct CellChange {
  int row;
  int col;
  bool character;  ///< the character changed (else only the attribute)
};

/// Where two screens of the same size differ.
inline std::vector<CellChange> changes(const std::vector<ScreenCell>& before,
                                       const std::vector<ScreenCell>& after) {
  std::vector<CellChange> found;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    found.push_back(
        {static_cast<int>(i / 80) + 1, static_cast<int>(i % 80) + 1, before[i].ch != after[i].ch});
  }
  return found;
}

/// True when every change outside row 2 is an attribute change inside one of the two
/// given screen-row spans (the old and the new cursor cell): what a cursor move that keeps
/// the view may change.
struct Span {
  int row, left, right;
};
inline bool onlyCursorCellsAndStatusChanged(const std::vector<CellChange>& found, Span a, Span b) {
  for (const CellChange& c : found) {
    if (c.row == 2) continue;
    const bool inA = c.row == a.row && c.col >= a.left && c.col <= a.right;
    const bool inB = c.row == b.row && c.col >= b.left && c.col <= b.right;
    if (c.character || (!inA && !inB)) return false;
  }
  return true;
}

}  // namespace gridly
