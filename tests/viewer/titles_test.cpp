// Title rows and columns kept on the screen while the rest scrolls, met as the user meets
// them: keys and clicks through the viewer, the screen read back. The sheet is 200 rows by
// 30 columns 9 wide with row 1 and column A as titles, shown from I97 as a file's author may
// have left it; every expectation is worked out by hand from that frame (the row numbers in
// columns 1-4, A in 5-13, the part that scrolls from 14).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_code.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

class TitlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeSheet(t.program, 200, 30, 9);
    // Each cell's text names it, so that the screen tells which cell stands where.
    for (int row : {0, 1, 94, 95, 96, 97, 114, 115, 116, 117}) {
      for (int col = 0; col < 30; ++col) {
        const std::string name = t.program.sheet.columnName(col) + std::to_string(row + 1);
        putLabel(t.program, row, col, "'" + name, name);
      }
    }
    at(96, 8, 96, 8);
  }
  // The view from (topRow, leftCol), the cursor at (row, col), drawn whole.
  void at(int topRow, int leftCol, int row, int col) {
    ViewState& view = t.program.viewer.view();
    view.titles = {0, 1, 0, 1};
    view.topRow = topRow;
    view.leftCol = leftCol;
    view.cursorRow = row;
    view.cursorCol = col;
    redrawWhole(t.program);
  }
  ViewState& view() { return t.program.viewer.view(); }
  void expectCursor(int row, int col) {
    EXPECT_EQ(view().cursorRow, row);
    EXPECT_EQ(view().cursorCol, col);
  }
  // The row numbers of screen rows 4 to 24, as shown in the gutter.
  std::vector<std::string> gutter() const {
    std::vector<std::string> numbers;
    for (int r = 4; r <= 24; ++r) {
      std::string number = cells(t, r, 1, 4);
      number.erase(number.find_last_not_of(' ') + 1);
      numbers.push_back(number);
    }
    return numbers;
  }
  // The row numbers from `first` on, after the title row's "1".
  static std::vector<std::string> titleThenRows(int first) {
    std::vector<std::string> numbers{"1"};
    for (int row = first; row < first + 20; ++row) numbers.push_back(std::to_string(row));
    return numbers;
  }
  // The cursor's highlight: the frame colours over columns [left, left + 8] of screen row r.
  void expectHighlightAt(int r, int left) const {
    for (int c = left; c < left + 9; ++c) EXPECT_EQ(t.attr(r, c), kFrame) << r << "," << c;
  }

  TestProgram t{2};  // a mouse, for the clicks
};

TEST_F(TitlesTest, TheTitleRowAndColumnStandBeforeThePartThatScrolls) {
  EXPECT_EQ(t.row(3), screenRow("        A        I        J        K        L        M        N"
                                "        O      P "));
  EXPECT_EQ(gutter(), titleThenRows(97));
  EXPECT_EQ(cells(t, 4, 1, 31), "1   A1       I1       J1       ");
  EXPECT_EQ(cells(t, 5, 1, 31), "97  A97      I97      J97      ");
  EXPECT_EQ(cells(t, 24, 1, 15), "116 A116     I1");
  expectHighlightAt(5, 14);
  EXPECT_EQ(t.row(2).substr(0, 10), "I97: 'I97 ");
}

TEST_F(TitlesTest, DownFromTheBottomScrollsTheRowsUnderTheTitleRow) {
  at(96, 8, 115, 8);
  EXPECT_EQ(press(t.program, keys::kDown), Redraw::Screen);
  expectCursor(116, 8);
  EXPECT_EQ(gutter(), titleThenRows(98));
  expectHighlightAt(24, 14);
}

TEST_F(TitlesTest, UpFromTheFirstRowUnderTheTitleScrollsBackOneRow) {
  EXPECT_EQ(press(t.program, keys::kUp), Redraw::Screen);
  expectCursor(95, 8);
  EXPECT_EQ(gutter(), titleThenRows(96));
  expectHighlightAt(5, 14);
}

TEST_F(TitlesTest, UpReachesTheTitleRowWithoutScrollingAndDownLeavesIt) {
  at(1, 8, 1, 8);  // the rows under the title go on from row 2
  EXPECT_EQ(press(t.program, keys::kUp), Redraw::Cursor);
  expectCursor(0, 8);
  EXPECT_EQ(view().topRow, 1);
  expectHighlightAt(4, 14);
  EXPECT_EQ(press(t.program, keys::kDown), Redraw::Cursor);
  expectCursor(1, 8);

  // From the title row of a view scrolled far down, Down goes to row 2 and shows it.
  at(96, 8, 0, 8);
  EXPECT_EQ(press(t.program, keys::kDown), Redraw::Screen);
  expectCursor(1, 8);
  EXPECT_EQ(gutter(), titleThenRows(2));
  expectHighlightAt(5, 14);
}

TEST_F(TitlesTest, PagesAreTheRowsUnderTheTitleRow) {
  EXPECT_EQ(press(t.program, keys::kPgDn), Redraw::Screen);
  expectCursor(116, 8);
  EXPECT_EQ(gutter(), titleThenRows(117));
  press(t.program, keys::kPgUp);
  press(t.program, keys::kPgUp);
  expectCursor(76, 8);
  EXPECT_EQ(gutter(), titleThenRows(77));
  // A page up past the top starts the screen at row 1, where there is nothing to keep.
  at(10, 8, 10, 8);
  press(t.program, keys::kPgUp);
  expectCursor(0, 8);
  EXPECT_EQ(gutter()[1], "2");
  EXPECT_EQ(cells(t, 4, 1, 22), "1   A1       I1       ");
}

TEST_F(TitlesTest, HomeAndEndAreTheCornersOfTheScreenTitlesIncluded) {
  EXPECT_EQ(press(t.program, keys::kHome), Redraw::Cursor);
  expectCursor(0, 0);
  expectHighlightAt(4, 5);
  EXPECT_EQ(press(t.program, keys::kEnd), Redraw::Cursor);
  expectCursor(115, 14);  // P is cut at the right edge: O is the last whole column
  expectHighlightAt(24, 68);
}

TEST_F(TitlesTest, LeftAndRightPassBetweenTheTitleColumnAndThePartThatScrolls) {
  // Left from I: H comes into view next to the title column.
  EXPECT_EQ(press(t.program, keys::kLeft), Redraw::Screen);
  expectCursor(96, 7);
  EXPECT_EQ(t.row(3).substr(0, 31), "        A        H        I    ");
  // Where the part that scrolls goes on from B, Left reaches A on the screen as it is.
  at(96, 1, 96, 1);
  EXPECT_EQ(press(t.program, keys::kLeft), Redraw::Cursor);
  expectCursor(96, 0);
  // Right from the title column goes to B, scrolling back to it.
  at(96, 8, 96, 0);
  EXPECT_EQ(press(t.program, keys::kRight), Redraw::Screen);
  expectCursor(96, 1);
  EXPECT_EQ(t.row(3).substr(0, 31), "        A        B        C    ");
  // Right onto the column cut at the edge scrolls one column, the title column staying.
  at(96, 8, 96, 14);
  EXPECT_EQ(press(t.program, keys::kRight), Redraw::Screen);
  expectCursor(96, 15);
  EXPECT_EQ(view().leftCol, 9);
  EXPECT_EQ(t.row(3), screenRow("        A        J        K        L        M        N        O"
                                "        P      Q "));
  expectHighlightAt(5, 68);
}

TEST_F(TitlesTest, TabAndShiftTabPageTheColumnsBesideTheTitleColumn) {
  EXPECT_EQ(press(t.program, keys::kTab), Redraw::Screen);
  expectCursor(96, 16);  // P, cut at the edge, is passed over
  EXPECT_EQ(t.row(3).substr(0, 31), "        A        Q        R    ");
  // Back: the 67 columns beside A hold seven columns of 9, J to P.
  press(t.program, keys::kShiftTab);
  expectCursor(96, 9);
  EXPECT_EQ(t.row(3).substr(0, 31), "        A        J        K    ");
}

TEST_F(TitlesTest, EachClickLandsOnItsCell) {
  useMouse(t);
  const struct {
    int y, x;
    int row, col;
    int leftCol;
  } clicks[] = {
      {4, 6, 0, 0, 8},       // the corner of the titles: A1
      {4, 20, 0, 8, 8},      // the title row over I: I1
      {5, 13, 96, 0, 8},     // the title column's last place on row 97: A97
      {5, 14, 96, 8, 8},     // the first cell of the part that scrolls
      {24, 76, 115, 14, 8},  // O116
      {6, 2, 97, 7, 7},      // the row numbers: the column left of I, scrolled to
  };
  for (const auto& c : clicks) {
    at(96, 8, 96, 8);
    t.input.click(c.y, c.x).keyCode(keys::kEscape);
    ASSERT_EQ(runViewer(t.program), kViewerQuit);
    expectCursor(c.row, c.col);
    EXPECT_EQ(view().topRow, 96);
    EXPECT_EQ(view().leftCol, c.leftCol);
  }
}

TEST_F(TitlesTest, GotoARowOnTheScreenStaysAndOneOffItComesUnderTheTitleRow) {
  t.input.type("1\r");
  EXPECT_EQ(press(t.program, 'G'), Redraw::Cursor);
  expectCursor(0, 8);
  EXPECT_EQ(view().topRow, 96);
  t.input.type("50\r");
  EXPECT_EQ(press(t.program, 'G'), Redraw::Screen);
  expectCursor(49, 8);
  EXPECT_EQ(gutter(), titleThenRows(50));
}

TEST_F(TitlesTest, GoingToATitleCellKeepsTheViewAndOneOffTheScreenComesUnderTheTitles) {
  EXPECT_EQ(press(t.program, keys::kCtrlHome), Redraw::Cursor);
  expectCursor(0, 0);
  EXPECT_EQ(view().topRow, 96);
  EXPECT_EQ(view().leftCol, 8);
  expectHighlightAt(4, 5);
  t.input.type("C50\r");
  press(t.program, keys::kF5);
  expectCursor(49, 2);
  EXPECT_EQ(gutter(), titleThenRows(50));
}

TEST_F(TitlesTest, AScreenCopyIsThePartThatScrollsWithoutTheTitles) {
  t.program.options.showAll = true;  // whole rows, so the line is as long as the columns
  t.input.type("S");
  press(t.program, keys::kAltP);
  const std::string sent = t.devices.sent("LPT1:");
  std::string expected;
  for (int row = 97; row <= 116; ++row) {
    std::string line;
    if (row == 97 || row == 98 || row == 115 || row == 116) {
      for (const char* col : {"I", "J", "K", "L", "M", "N", "O", "P"}) {
        std::string text = col + std::to_string(row);
        text.resize(9, ' ');
        line += text;
      }
    }
    line.resize(72, ' ');
    expected += line + "\r\n";
  }
  EXPECT_EQ(sent, expected + "\f");
}

TEST_F(TitlesTest, MarksAreHighlightedInTheTitlesAndInThePartThatScrolls) {
  t.program.viewer.marks() = MarkRange{0, 9, 0, 200};  // columns A-J, every row
  redrawWhole(t.program);
  for (int r : {4, 5, 23}) {
    for (int c : {5, 13, 14, 31}) {
      if (r == 5 && c >= 14 && c <= 22) continue;  // the cursor
      EXPECT_EQ(t.attr(r, c), kMark) << r << "," << c;
    }
    EXPECT_EQ(t.attr(r, 32), kCell) << r;  // K is not marked
    EXPECT_EQ(t.attr(r, 4), kFrame) << r;  // the gutter never is
  }
}

TEST_F(TitlesTest, ATitleTextRunsOnlyOverItsOwnNeighbours) {
  // A long title in A1 with B1 empty: next to I1 it stops where A ends; next to B it runs on.
  putLabel(t.program, 0, 0, "'A long heading", "A long heading");
  for (int col = 1; col < 30; ++col) t.program.sheet.setCell(0, col, CellRecord{});
  redrawWhole(t.program);
  EXPECT_EQ(cells(t, 4, 5, 20), "A long he           ");
  at(96, 1, 96, 1);
  EXPECT_EQ(cells(t, 4, 5, 20), "A long heading      ");
}

// Title columns stay only while they leave room for the rest: column A made so wide that
// the row numbers and A fill the line is no title any more, and the cursor in it takes the
// view back to A instead of standing off the screen; so does Alt-O giving A such a width.
TEST_F(TitlesTest, ATitleColumnMadeTooWideToStayTakesTheViewBackToTheCursorInIt) {
  at(96, 8, 96, 0);
  for (int i = 0; i < 66; ++i) press(t.program, keys::kCtrlRight);  // 75 wide: still kept
  EXPECT_EQ(view().leftCol, 8);
  EXPECT_EQ(cells(t, 5, 1, 8), "97  A97 ");
  EXPECT_EQ(cells(t, 5, 80, 80), "I");
  press(t.program, keys::kCtrlRight);  // 76 wide
  EXPECT_EQ(view().leftCol, 0);
  expectCursor(96, 0);
  EXPECT_EQ(cells(t, 5, 1, 8), "97  A97 ");
  EXPECT_EQ(cells(t, 5, 80, 80), " ");
  expectHighlightAt(5, 5);

  t.program.sheet.column(0)->width = 9;
  t.program.sheet.column(0)->originalWidth = 76;
  at(96, 8, 96, 0);
  press(t.program, keys::kAltO);
  EXPECT_EQ(view().leftCol, 0);
  expectCursor(96, 0);
  EXPECT_EQ(cells(t, 5, 1, 8), "97  A97 ");
}

TEST_F(TitlesTest, TheShorterScreenKeepsTheCursorUnderTheTitleRow) {
  TestProgram tall(0, 50);
  makeSheet(tall.program, 200, 30, 9);
  tall.program.viewer.view().titles = {0, 1, 0, 1};
  tall.program.viewer.view().topRow = 96;
  tall.program.viewer.view().cursorRow = 140;
  tall.program.viewer.view().screenRows = 46;
  redrawWhole(tall.program);
  press(tall.program, keys::kAltE);
  EXPECT_EQ(tall.program.viewer.view().screenRows, 21);
  EXPECT_EQ(tall.program.viewer.view().cursorRow, 140);
  // The cursor on the last row: 20 rows under the title, from 121 (row 122 on the screen).
  EXPECT_EQ(tall.program.viewer.layout().rows.back(), 140);
  EXPECT_EQ(cells(tall, 4, 1, 4), "1   ");
  EXPECT_EQ(cells(tall, 5, 1, 4), "122 ");
}

}  // namespace
}  // namespace gridly
