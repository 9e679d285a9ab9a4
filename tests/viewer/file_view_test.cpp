// A file opened as its author left it, when everything it holds is shown: the window and
// the cursor where the file says (clamped to the sheet, scrolled so the cursor is on the
// screen, the rows of the row switch when it was given), the titles kept, the columns the
// file hides at width 0 until Alt-H shows them, and the row numbers spaced from the sheet
// past row 999. The sheets have columns 9 wide, so a column's place on the screen is
// 5 + 9 x its place among those shown.

#include <gtest/gtest.h>

#include <string>

#include "platform/key_code.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

FileView::Window window(int cursorRow, int cursorCol, int topRow, int leftCol, Titles titles = {}) {
  return {cursorRow, cursorCol, topRow, leftCol, titles};
}

class FileViewTest : public ::testing::Test {
 protected:
  void SetUp() override { t.program.options.showAll = true; }
  // A sheet of `rows` by `cols`, columns 9 wide, opened with `file` from A1.
  void open(int rows, int cols, const FileView& file) {
    makeSheet(t.program, rows, cols, 9);
    for (int col = 0; col < cols; ++col) t.program.sheet.column(col)->originalWidth = 9;
    t.program.viewer.startFile(0, 0, file);
    t.program.viewer.render();
  }
  const ViewState& view() const { return t.program.viewer.view(); }
  void expectView(int topRow, int leftCol, int cursorRow, int cursorCol) {
    EXPECT_EQ(view().topRow, topRow);
    EXPECT_EQ(view().leftCol, leftCol);
    EXPECT_EQ(view().cursorRow, cursorRow);
    EXPECT_EQ(view().cursorCol, cursorCol);
  }
  std::string letters() const { return t.row(3); }
  int width(int col) const { return t.program.sheet.width(col); }

  TestProgram t;
};

TEST_F(FileViewTest, TheWindowAndTheCursorAreWhereTheFileLeftThem) {
  FileView file;
  file.window = window(9, 7, 2, 3);  // the cursor at H10 in a window from D3
  open(60, 20, file);
  expectView(2, 3, 9, 7);
  EXPECT_EQ(letters().substr(0, 22), "        D        E    ");
  EXPECT_EQ(cells(t, 4, 1, 4), "3   ");
  EXPECT_EQ(t.row(2).substr(0, 5), "H10: ");
  for (int c = 41; c <= 49; ++c) EXPECT_EQ(t.attr(11, c), kFrame) << c;  // H, 4 after D
}

TEST_F(FileViewTest, PlacesOutsideTheSheetAreClampedAndTheCursorBroughtOnTheScreen) {
  const struct {
    const char* name;
    FileView::Window window;
    int topRow, leftCol, cursorRow, cursorCol;
  } cases[] = {
      // Past the sheet's end: its last row and column, the cursor there too.
      {"PastTheEnd", window(500, 300, 400, 200), 59, 19, 59, 19},
      {"Negative", window(-3, -7, -1, -2), 0, 0, 0, 0},
      // A cursor below and right of the window's screen: the rows scroll until it is on
      // the last row, the columns until P fits (I to P are 72 columns from 5).
      {"CursorOffTheWindow", window(40, 15, 0, 0), 20, 8, 40, 15},
      // A cursor above and left of the window: the window starts at the cursor.
      {"CursorBeforeTheWindow", window(3, 2, 30, 10), 3, 2, 3, 2},
  };
  for (const auto& c : cases) {
    FileView file;
    file.window = c.window;
    open(60, 20, file);
    SCOPED_TRACE(c.name);
    expectView(c.topRow, c.leftCol, c.cursorRow, c.cursorCol);
  }
}

TEST_F(FileViewTest, TheWindowMayStartAboveTheSheetsCellsButTheCursorIsOnOne) {
  FileView file;
  file.window = window(0, 0, 0, 0);
  makeSheet(t.program, 30, 10, 9);
  t.program.sheet.bounds = {2, 29, 1, 9};  // the cells start at B3
  t.program.viewer.startFile(0, 0, file);
  expectView(0, 0, 2, 1);
}

TEST_F(FileViewTest, TheRowSwitchDecidesTheRowsTheWindowTheColumns) {
  FileView file;
  file.window = window(9, 7, 2, 3);
  file.rowAskedFor = true;
  makeSheet(t.program, 60, 20, 9);
  t.program.viewer.startFile(19, 0, file);  // /20
  expectView(19, 3, 19, 7);
}

TEST_F(FileViewTest, TitlesAreKeptAsTheWindowSetsThem) {
  // One title row at row 23 over a window from row 24.
  FileView rows;
  rows.window = window(30, 2, 23, 0, {22, 1, 0, 0});
  open(60, 60, rows);
  expectView(23, 0, 30, 2);
  EXPECT_EQ(cells(t, 4, 1, 4), "23  ");
  EXPECT_EQ(cells(t, 5, 1, 4), "24  ");
  EXPECT_EQ(cells(t, 12, 1, 4), "31  ");
  for (int c = 23; c <= 31; ++c) EXPECT_EQ(t.attr(12, c), kFrame) << c;  // C31

  // Column AE as a title beside a window from AF6, the cursor at AK14.
  FileView cols;
  cols.window = window(13, 36, 5, 31, {0, 0, 30, 1});
  open(60, 60, cols);
  expectView(5, 31, 13, 36);
  EXPECT_EQ(letters().substr(0, 22), "        AE       AF   ");
  EXPECT_EQ(t.row(2).substr(0, 6), "AK14: ");
  for (int c = 59; c <= 67; ++c) EXPECT_EQ(t.attr(12, c), kFrame) << c;  // AE, AF .. AK
}

TEST_F(FileViewTest, AnEmptySheetOpensAtTheRowAndColumnGiven) {
  FileView file;
  file.window = window(9, 7, 2, 3, {0, 2, 0, 2});
  file.hiddenColumns = {0, 1};
  makeSheet(t.program, 10, 10, 9);
  t.program.sheet.bounds = {9999, 0, 9999, 0};  // no cell: the bounds never narrowed
  t.program.viewer.startFile(0, 0, file);
  t.program.viewer.render();
  expectView(0, 0, 0, 0);
}

TEST_F(FileViewTest, TheRowNumbersOfFourDigitsStandApartFromTheSheet) {
  FileView file;
  file.window = window(1000, 0, 995, 0);
  open(1200, 10, file);
  EXPECT_EQ(cells(t, 3, 1, 14), "         A    ");
  EXPECT_EQ(cells(t, 4, 1, 5), "996  ");
  EXPECT_EQ(cells(t, 9, 1, 5), "1001 ");
  for (int r = 4; r <= 24; ++r) EXPECT_EQ(t.attr(r, 5), kFrame) << r;  // the gutter's blank
  for (int c = 6; c <= 14; ++c) EXPECT_EQ(t.attr(9, c), kFrame) << c;  // the cursor on A1001
  // The same sheet opened as by default keeps the four columns of row numbers.
  t.program.viewer.startFile(995, 0);
  t.program.viewer.render();
  EXPECT_EQ(cells(t, 9, 1, 5), "1001 ");
  EXPECT_EQ(cells(t, 3, 1, 9), "        A");
}

class HiddenColumnsOnScreenTest : public FileViewTest {
 protected:
  // Columns D-G and I hidden, as a real file's HIDCOL record has them; C and H hold text.
  void openHidden(FileView file = {}) {
    file.hiddenColumns = {3, 4, 5, 6, 8};
    makeSheet(t.program, 30, 15, 9);
    for (int col = 0; col < 15; ++col) t.program.sheet.column(col)->originalWidth = 9;
    t.program.sheet.column(5)->width = t.program.sheet.column(5)->originalWidth = 12;
    putLabel(t.program, 0, 2, "'C1", "C1");
    putLabel(t.program, 0, 7, "'H1", "H1");
    t.program.viewer.startFile(0, 0, file);
    t.program.viewer.render();
  }
};

TEST_F(HiddenColumnsOnScreenTest, TheyTakeNoRoomAndTheStatusLineSaysSo) {
  openHidden();
  EXPECT_EQ(letters().substr(0, 49), "        A        B        C        H        J    ");
  EXPECT_EQ(cells(t, 4, 1, 36), "1" + std::string(21, ' ') + "C1" + std::string(7, ' ') + "H1   ");
  EXPECT_EQ(t.row(2), screenRow("A1:").substr(0, 59) + "5 cols hidden (Alt-H)");
  for (int col : {3, 4, 5, 6, 8}) EXPECT_EQ(width(col), 0) << col;
}

TEST_F(HiddenColumnsOnScreenTest, TheCursorPassesOverThemAndCtrlRightBesideOneDoesNotOpenIt) {
  openHidden();
  press(t.program, keys::kRight);
  press(t.program, keys::kRight);
  EXPECT_EQ(view().cursorCol, 2);
  press(t.program, keys::kRight);
  EXPECT_EQ(view().cursorCol, 7);  // H, past D-G
  press(t.program, keys::kRight);
  EXPECT_EQ(view().cursorCol, 9);  // J, past I
  press(t.program, keys::kLeft);
  press(t.program, keys::kLeft);
  EXPECT_EQ(view().cursorCol, 2);
  press(t.program, keys::kCtrlRight);
  EXPECT_EQ(width(2), 10);
  EXPECT_EQ(width(3), 0);
}

TEST_F(HiddenColumnsOnScreenTest, AltOKeepsThemHiddenAndAltHShowsThemAtTheFilesWidths) {
  openHidden();
  press(t.program, keys::kRight);
  press(t.program, keys::kRight);
  press(t.program, keys::kCtrlRight);
  press(t.program, keys::kAltO);
  EXPECT_EQ(width(2), 9);
  for (int col : {3, 4, 5, 6, 8}) EXPECT_EQ(width(col), 0) << col;

  EXPECT_EQ(press(t.program, keys::kAltH), Redraw::Screen);
  EXPECT_EQ(t.display.beeps(), 0);
  for (int col : {3, 4, 6, 8}) EXPECT_EQ(width(col), 9) << col;
  EXPECT_EQ(width(5), 12);
  EXPECT_EQ(letters().substr(0, 40), "        A        B        C        D    ");
  EXPECT_EQ(t.row(2), screenRow("C1: 'C1"));  // nothing hidden, nothing said
  // The file's widths have them hidden: Alt-O hides them again (the cursor, on D, goes on
  // to H, the next column that shows), Alt-H shows them again.
  press(t.program, keys::kRight);
  EXPECT_EQ(view().cursorCol, 3);
  press(t.program, keys::kAltO);
  EXPECT_EQ(width(4), 0);
  EXPECT_EQ(view().cursorCol, 7);
  EXPECT_EQ(t.row(2).substr(0, 4), "H1: ");
  press(t.program, keys::kAltH);
  EXPECT_EQ(width(4), 9);
}

TEST_F(HiddenColumnsOnScreenTest, ShowingThemKeepsTheCursorOnTheScreen) {
  FileView file;
  file.window = window(0, 12, 0, 0);  // M, the ninth column shown
  openHidden(file);
  EXPECT_EQ(view().leftCol, 0);
  press(t.program, keys::kAltH);
  // With D-G and I back, M is the thirteenth column: the view scrolls until it fits.
  EXPECT_EQ(view().cursorCol, 12);
  ASSERT_NE(t.program.viewer.layout().placed(12), nullptr);
  EXPECT_FALSE(t.program.viewer.layout().placed(12)->cut);
}

TEST_F(HiddenColumnsOnScreenTest, ACursorLeftOnAHiddenColumnGoesOnToTheNextThatShows) {
  FileView file;
  file.window = window(0, 4, 0, 0);  // E
  openHidden(file);
  EXPECT_EQ(view().cursorCol, 7);
  TestProgram u;  // without a window the cursor starts on A: hidden too
  u.program.options.showAll = true;
  makeSheet(u.program, 5, 5, 9);
  FileView hidesA;
  hidesA.hiddenColumns = {0};
  u.program.viewer.startFile(0, 0, hidesA);
  EXPECT_EQ(u.program.viewer.view().cursorCol, 1);
}

// Tab and Shift-Tab put the cursor on the new screen's first column, Home and End on this
// screen's corners; a column of width 0 there is passed over as Right and Left pass over it,
// instead of leaving the cursor on a cell the screen does not show (at the sheet's end, on a
// screen without a single column).
TEST_F(FileViewTest, TabShiftTabHomeAndEndPassOverAHiddenColumn) {
  FileView hidesJ;
  hidesJ.hiddenColumns = {9};
  open(10, 20, hidesJ);
  press(t.program, keys::kTab);  // A to H whole, I cut: J would come first
  expectView(0, 9, 0, 10);
  EXPECT_EQ(letters().substr(0, 13), "        K    ");
  EXPECT_EQ(t.row(2).substr(0, 4), "K1: ");
  // Home and End likewise: J is the screen's first column, and S (narrowed away) the one
  // before T, which the right edge cuts.
  t.program.sheet.column(18)->setWidth(0);
  press(t.program, keys::kHome);
  expectView(0, 9, 0, 10);
  EXPECT_EQ(press(t.program, keys::kEnd), Redraw::Cursor);
  expectView(0, 9, 9, 17);  // R
  EXPECT_EQ(press(t.program, keys::kHome), Redraw::Cursor);
  expectView(0, 9, 0, 10);

  FileView hidesT;  // the sheet's last column
  hidesT.hiddenColumns = {19};
  open(10, 20, hidesT);
  press(t.program, keys::kTab);  // J
  press(t.program, keys::kTab);  // S
  press(t.program, keys::kTab);  // T, which shows nothing: S stays
  expectView(0, 18, 0, 18);
  ASSERT_NE(t.program.viewer.layout().placed(18), nullptr);
  EXPECT_EQ(t.row(2).substr(0, 4), "S1: ");

  FileView hidesC;
  hidesC.hiddenColumns = {2};
  hidesC.window = window(0, 11, 0, 11);  // from L
  open(10, 20, hidesC);
  press(t.program, keys::kShiftTab);  // D to K fill the line: C would come first
  expectView(0, 2, 0, 3);
  EXPECT_EQ(t.row(2).substr(0, 4), "D1: ");
}

TEST_F(HiddenColumnsOnScreenTest, AltHIsAKeyTheViewerDoesNotKnowWhenNothingIsHidden) {
  open(10, 5, FileView{});
  press(t.program, keys::kAltH);
  EXPECT_EQ(t.display.beeps(), 1);
  t.program.options.showAll = false;
  t.program.viewer.startFile(0, 0);
  press(t.program, keys::kAltH);
  EXPECT_EQ(t.display.beeps(), 2);
}

}  // namespace
}  // namespace gridly
