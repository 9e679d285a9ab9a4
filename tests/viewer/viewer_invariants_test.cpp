// Long runs of cursor commands, clicks and width changes on sheets of odd widths: after
// every one the cursor must still be inside the sheet and on the screen as drawn. Run under
// the sanitizers this also shows that nothing reads outside the tables.

#include <gtest/gtest.h>

#include <random>

#include "viewer/cursor_movement.h"
#include "viewer/mouse_clicks.h"
#include "viewer/screen_drawing.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

void checkView(const TestProgram& t, const std::string& step) {
  const ViewState& view = t.program.view;
  const SheetBounds& bounds = t.program.sheet.bounds;
  ASSERT_TRUE(bounds.contains(view.cursorRow, view.cursorCol)) << step;
  ASSERT_GE(view.cursorRow, view.topRow) << step;
  ASSERT_LE(view.cursorRow, view.bottomRow) << step;
  ASSERT_GE(view.cursorCol, view.leftCol) << step;
  ASSERT_LE(view.cursorCol, view.rightCol) << step;
  ASSERT_LE(view.rightCol - view.leftCol + 1, ViewState::kColumnStarts) << step;
  ASSERT_EQ(view.prevCursorRow, view.cursorRow) << step;
  ASSERT_EQ(view.prevCursorCol, view.cursorCol) << step;
}

TEST(ViewerInvariantsTest, TheCursorStaysInTheSheetAndOnTheScreen) {
  std::mt19937 random(20260514);
  const int widthChoices[] = {0, 0, 0, 1, 1, 2, 7, 8, 8, 9, 20, 38, 75, 76, 77, 100, 255};
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int sheetNumber = 0; sheetNumber < 200; ++sheetNumber) {
    TestProgram t;
    const int rows = pick(1, 70);
    const int cols = pick(1, 70);
    makeSheet(t.program, rows, cols);
    const bool allHidden = pick(0, 9) == 0;
    for (int col = 0; col < cols; ++col) {
      t.program.sheet.column(col)->width = allHidden ? 0 : widthChoices[pick(0, 16)];
    }
    drawScreen(t.program);
    for (int step = 0; step < 150; ++step) {
      const int command = pick(0, 13);
      switch (command) {
        case 0:
          cursorUp(t.program);
          break;
        case 1:
          cursorDown(t.program);
          break;
        case 2:
          pageUp(t.program);
          break;
        case 3:
          pageDown(t.program);
          break;
        case 4:
          cursorHome(t.program);
          break;
        case 5:
          cursorEnd(t.program);
          break;
        case 6:
          nextScreenOfColumns(t.program);
          break;
        case 7:
          previousScreenOfColumns(t.program);
          break;
        case 8:
          moveToColumn(t.program, -1);
          break;
        case 9:
          moveToColumn(t.program, 1);
          break;
        case 10:
          goToClickedCell(t.program, pick(4, 24), pick(1, 80));
          break;
        case 11: {  // narrowed, as Ctrl-Left does
          Column* column = t.program.sheet.column(t.program.view.cursorCol);
          if (column->width > 0) --column->width;
          moveToColumn(t.program, 0);
          break;
        }
        case 12:  // widened, as Ctrl-Right does
          ++t.program.sheet.column(t.program.view.cursorCol)->width;
          drawScreen(t.program);
          break;
        default:
          moveToColumn(t.program, 0);
          break;
      }
      checkView(t, "sheet " + std::to_string(sheetNumber) + " step " + std::to_string(step) +
                       " command " + std::to_string(command));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace gridly
