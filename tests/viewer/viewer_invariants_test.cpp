// Long runs of cursor commands, clicks and width changes on sheets of odd widths, some with
// title rows and columns kept on the screen and row numbers spaced from the sheet: after
// every one the cursor must still be inside the sheet and on the screen as drawn, and shown
// there. Run under the sanitizers this also shows that nothing reads outside the tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "viewer/cursor_movement.h"
#include "viewer/mouse_clicks.h"
#include "viewer/screen_layout.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

void checkView(const TestProgram& t, const ScreenLayout& shown, const std::string& step) {
  const ViewState& view = t.program.viewer.view();
  const SheetBounds& bounds = t.program.sheet.bounds;
  ASSERT_TRUE(bounds.contains(view.cursorRow, view.cursorCol)) << step;
  const int screenRow = shown.screenRowOf(view.cursorRow);
  ASSERT_NE(screenRow, 0) << step;
  ASSERT_LE(static_cast<int>(shown.columns.size()), layout::kMostPlacedColumns) << step;
  // The user sees where the cursor is, unless its column takes no room.
  const PlacedColumn* column = shown.placed(view.cursorCol);
  ASSERT_NE(column, nullptr) << step;
  if (column->width > 0) {
    ASSERT_EQ(t.attr(screenRow, column->start), kFrame) << step;
  }
  // Titles kept are on the screen before the part that scrolls, in sheet order.
  for (int i = 0; i + 1 < static_cast<int>(shown.rows.size()); ++i) {
    ASSERT_LT(shown.rows[static_cast<size_t>(i)], shown.rows[static_cast<size_t>(i) + 1]) << step;
  }
  if (shown.titleRows > 0) {
    const int firstTitle = std::max(view.titles.firstRow, static_cast<int>(bounds.firstRow));
    ASSERT_EQ(shown.rows.front(), firstTitle) << step;
  }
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
    Worksheet& sheet = t.program.sheet;
    ViewState& view = t.program.viewer.view();
    for (int col = 0; col < cols; ++col) {
      sheet.column(col)->width = allHidden ? 0 : widthChoices[pick(0, 16)];
    }
    if (pick(0, 2) == 0) {
      view.titles = {pick(0, rows), pick(0, 25), pick(0, cols), pick(0, 6)};
      view.spacedGutter = pick(0, 1) == 1;
    }
    redrawWhole(t.program);
    // The screen each command works on: the one last drawn whole, as in the viewer.
    ScreenLayout shown = t.program.viewer.layout();
    for (int step = 0; step < 150; ++step) {
      const int command = pick(0, 13);
      Redraw redraw = Redraw::Cursor;
      switch (command) {
        case 0:
          redraw = cursorUp(view, sheet, shown);
          break;
        case 1:
          redraw = cursorDown(view, sheet, shown);
          break;
        case 2:
          redraw = pageUp(view, sheet, shown);
          break;
        case 3:
          redraw = pageDown(view, sheet, shown);
          break;
        case 4:
          redraw = cursorHome(view, sheet, shown);
          break;
        case 5:
          redraw = cursorEnd(view, sheet, shown);
          break;
        case 6:
          redraw = nextScreenOfColumns(view, sheet, shown);
          break;
        case 7:
          redraw = previousScreenOfColumns(view, sheet, shown);
          break;
        case 8:
          redraw = moveToColumn(view, sheet, shown, -1);
          break;
        case 9:
          redraw = moveToColumn(view, sheet, shown, 1);
          break;
        case 10:
          redraw = goToClickedCell(view, sheet, shown, pick(4, 24), pick(1, 80));
          break;
        case 11: {  // narrowed, as Ctrl-Left does
          Column* column = sheet.column(view.cursorCol);
          if (column->width > 0) --column->width;
          redraw = moveToColumn(view, sheet, shown, 0);
          break;
        }
        case 12:  // widened, as Ctrl-Right does
          ++sheet.column(view.cursorCol)->width;
          redraw = Redraw::Screen;
          break;
        default:
          redraw = moveToColumn(view, sheet, shown, 0);
          break;
      }
      if (redraw == Redraw::Screen) shown = t.program.viewer.layout();
      t.program.viewer.render();
      checkView(t, shown,
                "sheet " + std::to_string(sheetNumber) + " step " + std::to_string(step) +
                    " command " + std::to_string(command));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace gridly

namespace gridly {
namespace {

// With everything shown the cursor passes over the columns the file hides, whatever key
// took it there (Tab, Home, End, Alt-O hiding the cursor's column again, a click, ...):
// while any column shows, the cursor's column is one that does, and it is on the screen.
TEST(ViewerInvariantsTest, ShowingEverythingTheCursorNeverStandsOnAHiddenColumn) {
  std::mt19937 random(20270103);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const KeyCode keyChoices[] = {
      keys::kUp,   keys::kDown,  keys::kPgUp,     keys::kPgDn,
      keys::kHome, keys::kEnd,   keys::kTab,      keys::kShiftTab,
      keys::kLeft, keys::kRight, keys::kCtrlLeft, keys::kCtrlRight,
      keys::kAltO, keys::kAltH,  keys::kCtrlHome, keys::kCtrlEnd,
  };
  for (int sheetNumber = 0; sheetNumber < 150; ++sheetNumber) {
    TestProgram t;
    t.program.options.showAll = true;
    const int rows = pick(1, 60);
    const int cols = pick(1, 60);
    makeSheet(t.program, rows, cols);
    Worksheet& sheet = t.program.sheet;
    FileView file;
    for (int col = 0; col < cols; ++col) {
      sheet.column(col)->width = sheet.column(col)->originalWidth = pick(1, 30);
      if (pick(0, 3) == 0) file.hiddenColumns.push_back(col);
    }
    file.window = FileView::Window{pick(0, rows), pick(0, cols), pick(0, rows), pick(0, cols), {}};
    t.program.viewer.startFile(0, 0, file);
    t.program.viewer.render();
    for (int step = 0; step < 120; ++step) {
      const bool click = pick(0, 6) == 0;
      const KeyCode key = keyChoices[pick(0, 15)];
      if (click) {
        const ScreenLayout shown = t.program.viewer.layout();
        goToClickedCell(t.program.viewer.view(), sheet, shown, pick(4, 24), pick(1, 80));
        t.program.viewer.render();
      } else {
        press(t.program, key);
      }
      const std::string where = "sheet " + std::to_string(sheetNumber) + " step " +
                                std::to_string(step) +
                                (click ? " click" : " key " + std::to_string(key));
      const ViewState& view = t.program.viewer.view();
      bool anyShown = false;
      for (int col = 0; col < cols; ++col) anyShown = anyShown || sheet.width(col) > 0;
      if (anyShown) {
        ASSERT_GT(sheet.width(view.cursorCol), 0) << where;
      }
      const ScreenLayout shown = t.program.viewer.layout();
      ASSERT_NE(shown.screenRowOf(view.cursorRow), 0) << where;
      ASSERT_NE(shown.placed(view.cursorCol), nullptr) << where;
    }
  }
}

}  // namespace
}  // namespace gridly
