#pragma once
// Small sheets for the viewer's tests, built straight into the Worksheet (cells and widths
// set by hand), on a TestProgram; the viewer run and drawn as the program does it; and ways
// to look at what a command changed on the screen.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "format/cell_formatter.h"
#include "platform/display.h"
#include "sheet/worksheet.h"
#include "support/test_program.h"
#include "viewer/copy_dialog.h"
#include "viewer/viewer.h"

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
  program.viewer.startFile(0, 0);
}

/// The screen drawn whole from the viewer's state, as after a command that redraws it all
/// (nothing kept on the prompt row).
inline void redrawWhole(Program& program) {
  program.viewer.clearPromptRowAndOverlay();
  program.viewer.render();
}

/// The viewer run as the file cycle runs it, on the program's file list.
inline int runViewer(Program& program) {
  return program.viewer.run({program.currentFile, program.fileList.fileCount()});
}

/// One key's command carried out as the viewer's loop does it, then the screen drawn.
inline Redraw press(Program& program, KeyCode key) {
  const Redraw redraw = program.viewer.carryOut(key);
  program.viewer.render();
  return redraw;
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

/// The copy or print dialog on its own, as Alt-D or Alt-P starts it, over the screen
/// `shown` (by default the one the view lays out); afterwards the screen shows what the
/// dialog left on the prompt row, which the viewer would then redraw.
inline void runCopyDialog(Program& program, CopyKind kind, const ScreenLayout* shown = nullptr) {
  Viewer& viewer = program.viewer;
  const ScreenLayout laidOut = viewer.layout();
  copyOrPrint({viewer.io(), viewer.overlay(), program.sheet, viewer.marks(),
               shown != nullptr ? *shown : laidOut, program.printer, program.colors, program.files,
               program.devices, lineLengthFor(program.options.showAll)},
              kind);
  viewer.render();
}

/// Start-up with a mouse: the driver found, the pointer shown on the key bar.
inline void useMouse(TestProgram& t) {
  t.program.mouseButtons = t.mouse.detectMouse();
  t.program.mouseActive = true;
  t.program.viewer.view().topLineInUse = TopLineChoice::KeyBar;
  t.mouse.moveMouse(1, 6);
  t.mouse.showMouse();
}

/// Text of screen row r from column `from` (1-based), `count` characters.
inline std::string cells(const TestProgram& t, int r, int from, int count) {
  return t.row(r).substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

/// Puts a message on the prompt row that only a command redrawing the whole screen takes
/// away; one that redraws only the cursor cells and the StatusLine keeps it, and so does
/// Esc (which blanks the row but leaves the state as it is). Shown at once, so that the
/// screen a test compares with has it.
inline void plantSentinel(TestProgram& t) {
  t.program.viewer.showMessage("\x01");
  t.program.viewer.render();
}
inline bool fullyRedrawn(const TestProgram& t) {
  return !t.program.viewer.promptRow().message.has_value();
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
