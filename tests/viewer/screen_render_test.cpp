/*
 * Draws sheets on a test program's 25 by 80 screen and checks the characters, colours and layout
 * that a whole redraw leaves. Each test builds a sheet, sets widths, marks or the view directly,
 * and calls redrawWhole before it reads the screen; a later change to the view needs another
 * redraw to show. Sheet rows and columns count from 0, screen places from 1. The view's top row
 * stands on screen row 4 and its left column at place 5, behind four places of row numbers.
 * Columns are 8 wide where makeSheet gets no width.
 */
#include "viewer/screen_render.h"

#include <gtest/gtest.h>

#include "startup/program.h"
#include "support/row_text.h"
#include "viewer/screen_layout.h"
#include "viewer/top_lines.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// The screen column where the k-th column placed (from 1) begins.
int start(const TestProgram& t, int k) {
  // Columns count from the left one in view, with those of width 0 included. at() throws for a
  // column that was not placed, so a wrong k fails the test instead of reading past the end.
  return t.program.viewer.layout().columns.at(static_cast<size_t>(k - 1)).start;
}

TEST(ScreenDrawingTest, SmallSheetLayout) {
  TestProgram t;
  makeSheet(t.program, 3, 3);
  t.program.infoLine = "C:\\DATA\\SALES.WK1   created 05/17/93 10:22  Min: A1  Max: C3";
  putNumber(t.program, 0, 0, 12, 0x00, "      12");
  putLabel(t.program, 1, 1, "'Total", "Total");
  redrawWhole(t.program);

  // From the top: the hint line, the status line (row 2, only its colour checked here), the column
  // letters, 21 sheet rows and the info line.
  EXPECT_EQ(t.row(1), hintTopLine());
  EXPECT_EQ(t.row(3), padded("        A       B       C"));
  EXPECT_EQ(t.row(4), padded("1         12"));
  EXPECT_EQ(t.row(5), padded("2           Total"));
  EXPECT_EQ(t.row(6), padded("3"));
  for (int r = 7; r <= 24; ++r) EXPECT_EQ(t.row(r), padded(""));  // below the last row
  EXPECT_EQ(t.row(25), padded(t.program.infoLine));

  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(t.attr(1, c), kFrame) << c;
    EXPECT_EQ(t.attr(2, c), kCell) << c;
    EXPECT_EQ(t.attr(3, c), kFrame) << c;
    EXPECT_EQ(t.attr(25, c), kFrame) << c;
  }
  // The gutter keeps its colour below the last sheet row too, although no numbers stand there.
  for (int r = 4; r <= 24; ++r) {
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(t.attr(r, c), kFrame) << r << "," << c;
    EXPECT_EQ(t.attr(r, 13), kCell) << r;
    EXPECT_EQ(t.attr(r, 80), kCell) << r;
  }
  for (int c = 5; c <= 12; ++c) EXPECT_EQ(t.attr(4, c), kFrame) << c;  // the cursor on A1

  // rightCol and bottomRow are sheet indices, so 2 means column C and row 3. The starts are screen
  // places: 5, 5 + 8 = 13 and 13 + 8 = 21.
  const ScreenLayout layout = t.program.viewer.layout();
  EXPECT_EQ(layout.rightCol, 2);
  EXPECT_EQ(layout.bottomRow, 2);
  EXPECT_EQ(start(t, 1), 5);
  EXPECT_EQ(start(t, 2), 13);
  EXPECT_EQ(start(t, 3), 21);
}

// The blanks before the letter are half the width, a half going to the even number: width 3 gives
// 1.5, so 2 blanks and place 3; width 5 gives 2.5, so also 2 blanks and place 3.
TEST(ScreenDrawingTest, ColumnLettersAreCentredWithHalvesToEven) {
  // w: the letter's column within its field (1-based)
  const int letterAt[] = {0, 1, 2, 3, 3, 3, 4, 5, 5, 5, 6, 7, 7};
  for (int w = 1; w <= 12; ++w) {
    TestProgram t;
    makeSheet(t.program, 1, 2, w);
    redrawWhole(t.program);
    std::string field(w, ' ');
    field[letterAt[w] - 1] = 'A';
    EXPECT_EQ(cells(t, 3, 5, w), field) << "width " << w;
    EXPECT_EQ(start(t, 2), 5 + w) << "width " << w;
  }
}

TEST(ScreenDrawingTest, ANineWideColumnAndATwoLetterNameInOneCell) {
  TestProgram t;
  makeSheet(t.program, 1, 30, 1);
  t.program.sheet.column(0)->width = 9;
  redrawWhole(t.program);
  EXPECT_EQ(cells(t, 3, 1, 13), "        A    ");
  EXPECT_EQ(start(t, 1), 5);

  // The cursor moves along with the left column so that it stays inside the view. Index 26 is AA
  // because A to Z take 0 to 25.
  t.program.viewer.view().leftCol = t.program.viewer.view().cursorCol = 26;  // AA, one cell wide
  redrawWhole(t.program);
  EXPECT_EQ(cells(t, 3, 1, 8), "    AAAA");  // AA, AB, AC, AD: the first letter each
}

// B begins at 5 + 65 = 70, so 11 of its 20 places fit. Its letter is centred in those 11, not in
// the full width: 5.5 goes to 6 blanks, where 20 places would give 10. A cut column still counts
// as the right column of the layout.
TEST(ScreenDrawingTest, AColumnPastTheRightEdgeIsCutAt80) {
  TestProgram t;
  makeSheet(t.program, 2, 3);
  setWidths(t.program, {65, 20, 8});
  putLabel(t.program, 0, 1, "'" + std::string(20, 'y'), std::string(20, 'y'));
  redrawWhole(t.program);
  EXPECT_EQ(cells(t, 3, 70, 11), "      B    ");  // 11 cells left: the letter after 6 blanks
  EXPECT_EQ(t.program.viewer.layout().rightCol, 1);
  EXPECT_EQ(start(t, 2), 70);
  EXPECT_EQ(cells(t, 4, 70, 11), std::string(11, 'y'));
  EXPECT_EQ(t.row(3).size(), 80u);
}

TEST(ScreenDrawingTest, TextsRunOnOverEmptyNeighboursUntilTheNextText) {
  TestProgram t;
  makeSheet(t.program, 2, 12);
  putLabel(t.program, 0, 0, "'A long label running on", "A long label running on");
  putLabel(t.program, 0, 2, "'X", "X");
  putLabel(t.program, 1, 8, "'" + std::string(30, 'z'), std::string(30, 'z'));
  redrawWhole(t.program);
  // A1's text has the 16 places of A and the empty B, up to X at place 21.
  EXPECT_EQ(t.row(4), padded("1   A long label runX"));
  EXPECT_EQ(t.row(5), padded("2" + std::string(67, ' ') + std::string(12, 'z')));
}

TEST(ScreenDrawingTest, AColumnOfWidthZeroTakesNoRoom) {
  TestProgram t;
  makeSheet(t.program, 2, 4);
  setWidths(t.program, {8, 0, 8, 8});
  putLabel(t.program, 0, 1, "'hidden", "hidden");  // lands where C begins ...
  putLabel(t.program, 1, 1, "'shows", "shows");
  putLabel(t.program, 1, 2, "'C", "C");  // ... and C's own text overwrites it
  redrawWhole(t.program);
  EXPECT_EQ(t.row(3), padded("        A       C       D"));
  EXPECT_EQ(start(t, 2), 13);
  EXPECT_EQ(start(t, 3), 13);
  EXPECT_EQ(t.row(4), padded("1           hidden"));
  // The row is blank after the C, so nothing of the longer "shows" may be left behind it.
  EXPECT_EQ(t.row(5), padded("2           C"));
}

// Numbers of five digits lose their last one, so rows 10000 and 10001 look alike; place 5 already
// belongs to the first column.
TEST(ScreenDrawingTest, RowNumbersStandLeftInFourColumns) {
  TestProgram t;
  makeSheet(t.program, 12350, 1);
  t.program.viewer.view().topRow = t.program.viewer.view().cursorRow = 9997;
  redrawWhole(t.program);
  EXPECT_EQ(cells(t, 4, 1, 5), "9998 ");
  EXPECT_EQ(cells(t, 6, 1, 5), "1000 ");  // row 10000
  EXPECT_EQ(cells(t, 7, 1, 5), "1000 ");  // row 10001
}

TEST(ScreenDrawingTest, TheInfoLineIsCutTo80) {
  TestProgram t;
  makeSheet(t.program, 1, 1);
  t.program.infoLine = std::string(79, 'i') + "JK";
  redrawWhole(t.program);
  EXPECT_EQ(t.row(25), std::string(79, 'i') + "J");
  // Had writing the last place of row 25 scrolled the screen, the info line would stand here.
  EXPECT_EQ(t.row(24), padded(""));
}

TEST(ScreenDrawingTest, TheKeyBarTopLineWhenAMouseIsInUse) {
  TestProgram t(2);
  useMouse(t);
  makeSheet(t.program, 1, 1);
  redrawWhole(t.program);
  EXPECT_EQ(t.row(1), keyBarTopLine());
  EXPECT_EQ(t.attr(1, 80), kFrame);
  EXPECT_TRUE(t.mouse.pointerVisible());  // hidden for the drawing, shown again
}

// The 76 places beside the gutter could hold all 60 columns of width 1, so it is the limit of 40
// that ends the row. The last one placed is AN, index 39, at 5 + 39 = 44.
TEST(ScreenDrawingTest, AtMostFortyColumnsArePlaced) {
  TestProgram t;
  makeSheet(t.program, 1, 60, 1);
  for (int col = 0; col < 60; ++col) putLabel(t.program, 0, col, "'x", "x");
  redrawWhole(t.program);
  EXPECT_EQ(t.program.viewer.layout().rightCol, 39);
  EXPECT_EQ(start(t, 40), 44);
  EXPECT_EQ(cells(t, 3, 1, 46), "    ABCDEFGHIJKLMNOPQRSTUVWXYZAAAAAAAAAAAAAA  ");
  EXPECT_EQ(cells(t, 4, 5, 42), std::string(40, 'x') + "  ");
}

// Marks set by hand: B2:C3 on a 10 x 12 sheet.
void markB2C3(Program& program) {
  program.viewer.marks().firstRow = 1;
  program.viewer.marks().lastRow = 2;
  program.viewer.marks().firstCol = 1;
  program.viewer.marks().lastCol = 2;
}

// Counts over the whole screen, frame lines and gutter included, so that a highlight in a wrong
// place changes the total.
int markedCells(const TestProgram& t) {
  int count = 0;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) count += t.attr(r, c) == kMark;
  }
  return count;
}

TEST(ScreenDrawingTest, TheMarkedBlockIsHighlightedWhereItIsOnScreen) {
  TestProgram t;
  makeSheet(t.program, 40, 12);
  markB2C3(t.program);
  redrawWhole(t.program);
  // Two rows of two columns, each 8 wide. The cursor is on A1, outside the block, and so takes
  // none of these places for its own colour.
  EXPECT_EQ(markedCells(t), 2 * 16);
  for (int r = 5; r <= 6; ++r) {
    EXPECT_EQ(t.attr(r, 12), kCell);
    EXPECT_EQ(t.attr(r, 13), kMark);
    EXPECT_EQ(t.attr(r, 28), kMark);
    EXPECT_EQ(t.attr(r, 29), kCell);
    EXPECT_EQ(t.attr(r, 4), kFrame);  // never the gutter
  }

  t.program.viewer.view().topRow = t.program.viewer.view().cursorRow = 3;  // scrolled past it
  redrawWhole(t.program);
  EXPECT_EQ(markedCells(t), 0);
  t.program.viewer.view().topRow = t.program.viewer.view().cursorRow =
      2;  // its last row back in view
  redrawWhole(t.program);
  EXPECT_EQ(markedCells(t), 16);
  EXPECT_EQ(t.attr(4, 13), kMark);

  t.program.viewer.view().topRow = t.program.viewer.view().cursorRow = 0;
  t.program.viewer.view().leftCol = t.program.viewer.view().cursorCol = 3;  // scrolled right of it
  redrawWhole(t.program);
  EXPECT_EQ(markedCells(t), 0);
}

TEST(ScreenDrawingTest, AMarkIsCutAtColumn80AndAtTheScreensColumns) {
  TestProgram t;
  makeSheet(t.program, 5, 20);
  t.program.viewer.marks() = MarkRange{8, 15, 0, 0};  // I1:P1: I and the cut-off J are on screen
  redrawWhole(t.program);
  EXPECT_EQ(markedCells(t), 12);
  EXPECT_EQ(t.attr(4, 68), kCell);
  EXPECT_EQ(t.attr(4, 69), kMark);
  EXPECT_EQ(t.attr(4, 80), kMark);
}

// B, C and D all begin at place 13, so the block has no width on the screen and must not colour
// any of D.
TEST(ScreenDrawingTest, ABlockOfHiddenColumnsHasNoHighlight) {
  TestProgram t;
  makeSheet(t.program, 5, 5);
  setWidths(t.program, {8, 0, 0, 8, 8});
  markB2C3(t.program);
  redrawWhole(t.program);
  EXPECT_EQ(markedCells(t), 0);
}

}  // namespace
}  // namespace gridly
