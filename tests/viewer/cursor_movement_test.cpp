#include "viewer/cursor_movement.h"

#include <gtest/gtest.h>

#include "viewer/screen_layout.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// A sheet on the screen, with the sentinel that tells a full redraw from a cursor redraw.
// Each command works on the screen as it was last drawn (`shown`), as the viewer's do: a
// width changed by hand in between is seen by the next whole redraw only.
class CursorTest : public ::testing::Test {
 protected:
  void show(int rows, int cols, int width = 8) {
    makeSheet(t.program, rows, cols, width);
    redraw();
  }
  void redraw() {
    redrawWhole(t.program);
    shown = t.program.viewer.layout();
    plantSentinel(t);
  }
  // After a command: the screen drawn from the state, laid out anew when the command
  // redrew it whole.
  void run(Redraw redraw) {
    if (redraw == Redraw::Screen) {
      t.program.viewer.clearPromptRowAndOverlay();
      shown = t.program.viewer.layout();
    }
    t.program.viewer.render();
  }
  ViewState& view() { return t.program.viewer.view(); }
  Worksheet& sheet() { return t.program.sheet; }
  void expectCursor(int row, int col) {
    EXPECT_EQ(view().cursorRow, row);
    EXPECT_EQ(view().cursorCol, col);
  }

  TestProgram t;
  ScreenLayout shown;
};

TEST_F(CursorTest, DownFromTheLastScreenRowScrollsOneRow) {
  show(60, 3);
  view().cursorRow = 20;
  redraw();
  run(cursorDown(view(), sheet(), shown));
  expectCursor(21, 0);
  EXPECT_EQ(view().topRow, 1);
  EXPECT_TRUE(fullyRedrawn(t));
  EXPECT_EQ(cells(t, 4, 1, 4), "2   ");
  EXPECT_EQ(cells(t, 24, 1, 4), "22  ");
}

TEST_F(CursorTest, UpFromTheTopScreenRowScrollsOneRow) {
  show(60, 3);
  view().topRow = view().cursorRow = 5;
  redraw();
  run(cursorUp(view(), sheet(), shown));
  expectCursor(4, 0);
  EXPECT_EQ(view().topRow, 4);
  EXPECT_TRUE(fullyRedrawn(t));
}

TEST_F(CursorTest, MovesWithinTheScreenRedrawOnlyTheTwoCellsAndRowTwo) {
  show(30, 12);
  view().cursorRow = 3;
  view().cursorCol = 2;
  redraw();
  using Command = Redraw (*)(ViewState&, const Worksheet&, const ScreenLayout&);
  struct Move {
    const char* name;
    Command command;
    int row, col;
  };
  const Move moves[] = {
      {"down", cursorDown, 4, 2},
      {"up", cursorUp, 3, 2},
      {"end", cursorEnd, 20, 8},
      {"home", cursorHome, 0, 0},
      {"right",
       [](ViewState& v, const Worksheet& s, const ScreenLayout& l) {
         return moveToColumn(v, s, l, 1);
       },
       0, 1},
      {"left",
       [](ViewState& v, const Worksheet& s, const ScreenLayout& l) {
         return moveToColumn(v, s, l, -1);
       },
       0, 0},
  };
  for (const Move& m : moves) {
    const int oldRow = view().cursorRow;
    const int oldCol = view().cursorCol;
    const std::vector<ScreenCell> before = t.screen.cells();
    run(m.command(view(), sheet(), shown));
    expectCursor(m.row, m.col);
    EXPECT_FALSE(fullyRedrawn(t)) << m.name;
    const Span oldCell{4 + oldRow, 5 + 8 * oldCol, 12 + 8 * oldCol};
    const Span newCell{4 + m.row, 5 + 8 * m.col, 12 + 8 * m.col};
    EXPECT_TRUE(
        onlyCursorCellsAndStatusChanged(changes(before, t.screen.cells()), oldCell, newCell))
        << m.name;
    EXPECT_EQ(t.attr(newCell.row, newCell.left), kFrame) << m.name;
    EXPECT_EQ(t.attr(oldCell.row, oldCell.left), kCell) << m.name;
  }
}

TEST_F(CursorTest, UpOnTheFirstRowAndDownOnTheLastRedrawNothing) {
  show(5, 3);
  const std::vector<ScreenCell> top = t.screen.cells();
  run(cursorUp(view(), sheet(), shown));
  expectCursor(0, 0);
  EXPECT_TRUE(changes(top, t.screen.cells()).empty());

  view().cursorRow = 4;
  redraw();
  const std::vector<ScreenCell> bottom = t.screen.cells();
  run(cursorDown(view(), sheet(), shown));
  expectCursor(4, 0);
  EXPECT_TRUE(changes(bottom, t.screen.cells()).empty());
}

TEST_F(CursorTest, PagesMoveByAScreenAndStopAtTheSheetsEnds) {
  show(60, 3);
  view().cursorRow = 2;
  redraw();
  run(pageDown(view(), sheet(), shown));
  expectCursor(23, 0);
  EXPECT_EQ(view().topRow, 21);
  EXPECT_TRUE(fullyRedrawn(t));
  EXPECT_EQ(cells(t, 4, 1, 4), "22  ");

  run(pageDown(view(), sheet(), shown));  // 44 and 42: still inside
  run(pageDown(view(), sheet(), shown));  // 65 is past row 60: cursor and top on the last row
  expectCursor(59, 0);
  EXPECT_EQ(view().topRow, 59);
  EXPECT_EQ(cells(t, 4, 1, 4), "60  ");
  EXPECT_EQ(cells(t, 5, 1, 4), "    ");

  view().topRow = 10;
  view().cursorRow = 20;
  redraw();
  run(pageUp(view(), sheet(), shown));  // from anywhere on the first screen: the first row
  expectCursor(0, 0);
  EXPECT_EQ(view().topRow, 0);
  EXPECT_TRUE(fullyRedrawn(t));
}

TEST_F(CursorTest, EndGoesToTheLastWholeColumnAndHomeComesBack) {
  show(30, 12);  // J begins at 77 and is cut off
  run(cursorEnd(view(), sheet(), shown));
  expectCursor(20, 8);
  run(cursorHome(view(), sheet(), shown));
  expectCursor(0, 0);
  EXPECT_FALSE(fullyRedrawn(t));

  makeSheet(t.program, 5, 4);  // D ends at 36: not cut off
  redraw();
  run(cursorEnd(view(), sheet(), shown));
  expectCursor(4, 3);
}

TEST_F(CursorTest, EndOnALoneCutOffColumnStaysOnIt) {
  show(5, 3);
  setWidths(t.program, {8, 100, 8});
  view().leftCol = view().cursorCol = 1;
  redraw();
  run(cursorEnd(view(), sheet(), shown));
  expectCursor(4, 1);  // the column before is off the screen: stay on B
  EXPECT_EQ(t.attr(8, 5), kFrame);
  EXPECT_EQ(t.attr(8, 80), kFrame);

  setWidths(t.program, {100});
  view().leftCol = view().cursorCol = 0;
  redraw();
  run(cursorEnd(view(), sheet(), shown));
  expectCursor(4, 0);  // and never left of the sheet
}

TEST_F(CursorTest, RightPastTheEdgeScrollsUntilTheColumnFits) {
  show(5, 12);
  view().cursorCol = 8;  // I, the last whole column; J is cut off
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 9);
  EXPECT_EQ(view().leftCol, 1);
  EXPECT_TRUE(fullyRedrawn(t));
  EXPECT_EQ(t.attr(4, 69), kFrame);
  EXPECT_EQ(t.attr(4, 76), kFrame);

  makeSheet(t.program, 5, 10);
  setWidths(t.program, {8, 8, 8, 8, 8, 8, 8, 8, 30, 8});
  view().cursorCol = 7;  // H; the 30-wide I is cut off at 69-80
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 8);
  EXPECT_EQ(view().leftCol, 3);  // D E F G H, then I at 45-74
  EXPECT_EQ(t.attr(4, 45), kFrame);
  EXPECT_EQ(t.attr(4, 74), kFrame);
  EXPECT_EQ(t.attr(4, 75), kCell);
}

TEST_F(CursorTest, LeftPastTheEdgeScrollsBackOneColumn) {
  show(5, 20);
  view().leftCol = view().cursorCol = 3;
  redraw();
  run(moveToColumn(view(), sheet(), shown, -1));
  expectCursor(0, 2);
  EXPECT_EQ(view().leftCol, 2);
  EXPECT_TRUE(fullyRedrawn(t));
}

TEST_F(CursorTest, EdgesOfTheSheetKeepTheCursor) {
  show(5, 3);
  run(moveToColumn(view(), sheet(), shown, -1));
  expectCursor(0, 0);
  view().cursorCol = 2;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 2);
  EXPECT_FALSE(fullyRedrawn(t));
  EXPECT_EQ(view().leftCol, 0);
}

TEST_F(CursorTest, HiddenColumnsArePassedOver) {
  show(5, 5);
  setWidths(t.program, {8, 0, 8, 0, 0});
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 2);
  EXPECT_FALSE(fullyRedrawn(t));
  run(moveToColumn(view(), sheet(), shown, 1));  // only hidden columns follow: stay
  expectCursor(0, 2);
  run(moveToColumn(view(), sheet(), shown, -1));
  expectCursor(0, 0);

  setWidths(t.program, {0, 0, 8, 8, 8});
  view().cursorCol = 2;
  redraw();
  run(moveToColumn(view(), sheet(), shown,
                   -1));  // hidden to the left edge: back to the first shown column
  expectCursor(0, 2);
}

TEST_F(CursorTest, StayingAfterAWidthChangeRedrawsTheScreen) {
  show(5, 5);
  view().cursorCol = 1;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 0));
  expectCursor(0, 1);
  EXPECT_TRUE(fullyRedrawn(t));

  t.program.sheet.column(1)->width = 0;  // narrowed away: the next column to the right
  redraw();
  run(moveToColumn(view(), sheet(), shown, 0));
  expectCursor(0, 2);
  t.program.sheet.column(4)->width = 0;
  view().cursorCol = 4;  // at the sheet's end: to the left
  redraw();
  run(moveToColumn(view(), sheet(), shown, 0));
  expectCursor(0, 3);
}

TEST_F(CursorTest, WithEveryColumnHiddenTheCursorKeepsItsColumn) {
  show(5, 4);
  view().cursorCol = 2;
  redraw();
  setWidths(t.program, {0, 0, 0, 0});
  for (int delta : {1, -1, 0, 1}) {
    run(moveToColumn(view(), sheet(), shown, delta));
    expectCursor(0, 2);
    EXPECT_EQ(view().leftCol, 0);
  }
}

TEST_F(CursorTest, AColumnTooWideToFitEndsAtTheLeftEdge) {
  show(5, 4);
  setWidths(t.program, {8, 8, 90, 8});
  view().cursorCol = 1;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 2);
  EXPECT_EQ(view().leftCol, 2);  // never past the cursor column
  EXPECT_EQ(t.attr(4, 5), kFrame);
  EXPECT_EQ(t.attr(4, 80), kFrame);
}

TEST_F(CursorTest, HiddenColumnsPastTheRightEdgeStillBringTheTargetIntoView) {
  show(5, 14);
  setWidths(t.program, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 8});
  view().cursorCol = 9;  // J, cut off at 77-80
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));  // over K, L, M to N: the table has no entry for it
  expectCursor(0, 13);
  EXPECT_EQ(view().leftCol, 2);  // C ... J at 5-68, N at 69-76
  EXPECT_EQ(t.row(2).substr(0, 4), "N1: ");
  EXPECT_EQ(t.attr(4, 69), kFrame);
  EXPECT_EQ(t.attr(4, 76), kFrame);
}

TEST_F(CursorTest, ATargetBeyondTheFortiethPlaceIsScrolledOntoTheScreen) {
  show(2, 50, 1);
  for (int col = 40; col <= 44; ++col) t.program.sheet.column(col)->width = 0;
  view().cursorCol = 39;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));  // to column 45 (AT), 46 places from A
  expectCursor(0, 45);
  EXPECT_EQ(view().leftCol, 6);
  EXPECT_EQ(t.program.viewer.layout().rightCol, 45);
  EXPECT_EQ(t.row(2).substr(0, 5), "AT1: ");
  EXPECT_EQ(t.attr(4, 5 + 34), kFrame);
}

TEST_F(CursorTest, TheLastDrawingsPositionsNeverLeaveANewColumnOffTheScreen) {
  show(2, 4);
  setWidths(t.program, {1, 1, 75, 1});  // C is cut off at 7-80
  view().cursorCol = 2;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 3);
  EXPECT_EQ(view().leftCol, 2);  // C at 5-79, D at 80
  EXPECT_EQ(t.attr(4, 80), kFrame);
  EXPECT_EQ(t.row(2).substr(0, 4), "D1: ");
}

TEST_F(CursorTest, LeftOverHiddenColumnsPastTheLeftEdgeShowsTheTarget) {
  show(2, 8);
  setWidths(t.program, {8, 0, 0, 8, 8, 8, 8, 8});
  view().leftCol = view().cursorCol = 3;
  redraw();
  run(moveToColumn(view(), sheet(), shown, -1));
  expectCursor(0, 0);
  EXPECT_EQ(view().leftCol, 0);
  EXPECT_EQ(t.attr(4, 5), kFrame);
}

TEST_F(CursorTest, TabShowsTheNextColumnsAndEndsOnTheLastOne) {
  show(5, 12);
  view().cursorRow = 3;
  redraw();
  run(nextScreenOfColumns(view(), sheet(), shown));  // J was cut off: it is passed over
  EXPECT_EQ(view().leftCol, 10);
  expectCursor(3, 10);
  EXPECT_TRUE(fullyRedrawn(t));
  EXPECT_EQ(cells(t, 3, 1, 20), "        K       L   ");
  plantSentinel(t);
  run(nextScreenOfColumns(view(), sheet(), shown));  // the last screen: only L at the left edge
  EXPECT_EQ(view().leftCol, 11);
  expectCursor(3, 11);
  EXPECT_TRUE(fullyRedrawn(t));
}

TEST_F(CursorTest, ShiftTabFillsAtMostTheScreenWithColumnsToTheLeft) {
  show(5, 20);
  view().leftCol = view().cursorCol = 10;
  redraw();
  run(previousScreenOfColumns(view(), sheet(), shown));  // J ... B take 72 columns; A would make 80
  EXPECT_EQ(view().leftCol, 1);
  expectCursor(0, 1);

  view().cursorCol = 4;
  redraw();
  run(previousScreenOfColumns(view(), sheet(), shown));  // from B: A comes into view
  EXPECT_EQ(view().leftCol, 0);
  expectCursor(0, 0);

  view().cursorCol = 3;
  redraw();
  run(previousScreenOfColumns(view(), sheet(),
                              shown));  // the first screen: the cursor to its first column
  EXPECT_EQ(view().leftCol, 0);
  expectCursor(0, 0);
  EXPECT_TRUE(fullyRedrawn(t));

  setWidths(t.program, {80});
  view().leftCol = view().cursorCol = 1;
  redraw();
  run(previousScreenOfColumns(view(), sheet(), shown));  // A alone is wider than the screen: stay
  EXPECT_EQ(view().leftCol, 1);
  expectCursor(0, 1);
  EXPECT_TRUE(fullyRedrawn(t));
}

TEST_F(CursorTest, ShiftTabTakesColumnsWhileTheyFillAtMost76) {
  struct Case {
    int widthOfA;
    int leftCol;
  };
  for (const Case c : {Case{7, 0}, Case{8, 1}}) {  // with B and C: 76 and 77 columns
    show(5, 6);
    setWidths(t.program, {c.widthOfA, 31, 38});
    view().leftCol = view().cursorCol = 3;
    redraw();
    run(previousScreenOfColumns(view(), sheet(), shown));
    EXPECT_EQ(view().leftCol, c.leftCol) << c.widthOfA;
  }
}

TEST_F(CursorTest, AColumnEndingOnColumn80StillScrolls) {
  show(5, 11);
  t.program.sheet.column(9)->width = 4;  // J at 77-80, whole
  view().cursorCol = 8;
  redraw();
  run(moveToColumn(view(), sheet(), shown, 1));
  expectCursor(0, 9);
  EXPECT_EQ(view().leftCol, 1);
}

TEST_F(CursorTest, UpIntoASheetThatStartsLowerShowsWhereTheCursorWent) {
  show(30, 3);
  t.program.sheet.bounds.firstRow = 3;  // cells begin in row 4; the view starts at row 1
  redraw();
  run(cursorUp(view(), sheet(), shown));
  expectCursor(3, 0);
  EXPECT_EQ(t.row(2).substr(0, 4), "A4: ");
  EXPECT_EQ(t.attr(7, 5), kFrame);
  EXPECT_EQ(t.attr(4, 5), kCell);
}

}  // namespace
}  // namespace gridly
