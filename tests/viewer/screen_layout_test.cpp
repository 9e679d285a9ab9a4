/*
 * Tests layOut, which decides from a worksheet, a view and a screen size which columns and rows
 * are shown and where each begins. Each table case builds a sheet with given column widths, fills
 * in a view, and compares the whole placement with a list written by hand. The first table covers
 * plain views on screens of many sizes; the second keeps to 80 by 25 and adds titles, hidden
 * columns and the spaced gutter. The single tests after them pin down the limit on how many
 * columns are placed, and how a view's size turns into a screen size.
 */
#include "viewer/screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/worksheet.h"

namespace gridly {

// Lets a failed comparison of column lists show readable entries instead of raw bytes. GoogleTest
// looks PrintTo up through the namespace of the argument, so it has to stand in gridly itself and
// not in the unnamed namespace below.
static void PrintTo(const PlacedColumn& c, std::ostream* out) {
  *out << "{col " << c.col << " at " << c.start << ", " << c.width << " wide"
       << (c.cut ? ", cut" : "") << "}";
}

namespace {

struct LayoutCase {
  const char* name;
  ScreenSize size;
  std::vector<int> widths;  ///< of columns A, B, ...; the sheet has as many
  int rows;                 ///< sheet rows from 1
  int topRow, leftCol;
  // Each entry is column, start, visible width and cut flag. The width of a cut column is what is
  // left of the line: a column starting at 77 on an 80-column screen shows 80 - 77 + 1 = 4
  // characters.
  std::vector<PlacedColumn> columns;  ///< expected, written out by hand
  // Both are inclusive. The bottom row is the lower of the last row that fits and the last row of
  // the sheet: from row 7 with 46 rows on screen it is 7 + 46 - 1 = 52. When nothing is placed
  // they fall before the start of the view, as with top row 9 on a 5-row sheet, where the bottom
  // row is 4.
  int rightCol, bottomRow;
};

// The expectations follow from the screen's frame: the row numbers take columns 1-4, so
// the first column placed begins at 5, and each begins where the one before it ends.
const LayoutCase kCases[] = {
    {"ThreeColumnsThatFit",
     {80, 25},
     {9, 9, 9},
     3,
     0,
     0,
     {{0, 5, 9, false}, {1, 14, 9, false}, {2, 23, 9, false}},
     2,
     2},
    {"TheLastColumnIsCutAtTheRightEdge",
     {80, 25},
     {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
     60,
     0,
     0,
     {{0, 5, 8, false},
      {1, 13, 8, false},
      {2, 21, 8, false},
      {3, 29, 8, false},
      {4, 37, 8, false},
      {5, 45, 8, false},
      {6, 53, 8, false},
      {7, 61, 8, false},
      {8, 69, 8, false},
      {9, 77, 4, true}},
     9,
     20},
    {"AColumnEndingOnTheLastScreenColumnIsWhole",
     {80, 25},
     {75, 1, 5},
     1,
     0,
     0,
     {{0, 5, 75, false}, {1, 80, 1, false}},
     1,
     0},
    {"AColumnWiderThanTheScreenIsTheOnlyOne",
     {80, 25},
     {100, 8},
     1,
     0,
     0,
     {{0, 5, 76, true}},
     0,
     0},
    {"AColumnOfWidthZeroTakesNoRoom",
     {80, 25},
     {8, 0, 8},
     1,
     0,
     0,
     {{0, 5, 8, false}, {1, 13, 0, false}, {2, 13, 8, false}},
     2,
     0},
    {"FromALeftColumnAndATopRow",
     {80, 25},
     {8, 8, 30, 50, 8},
     30,
     10,
     2,
     {{2, 5, 30, false}, {3, 35, 46, true}},
     3,
     29},
    {"FiftyLinesHaveFortySixSheetRows", {80, 50}, {8}, 100, 7, 0, {{0, 5, 8, false}}, 0, 52},
    {"AWiderScreenPlacesMoreColumns",
     {132, 43},
     {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     100,
     0,
     0,
     {{0, 5, 10, false},
      {1, 15, 10, false},
      {2, 25, 10, false},
      {3, 35, 10, false},
      {4, 45, 10, false},
      {5, 55, 10, false},
      {6, 65, 10, false},
      {7, 75, 10, false},
      {8, 85, 10, false},
      {9, 95, 10, false},
      {10, 105, 10, false},
      {11, 115, 10, false},
      {12, 125, 8, true}},
     12,
     38},
    {"AWindowOfTwoHundredBySixty",
     {200, 60},
     {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
     100,
     40,
     1,
     {{1, 5, 20, false},
      {2, 25, 20, false},
      {3, 45, 20, false},
      {4, 65, 20, false},
      {5, 85, 20, false},
      {6, 105, 20, false},
      {7, 125, 20, false},
      {8, 145, 20, false},
      {9, 165, 20, false},
      {10, 185, 16, true}},
     10,
     95},
    {"AWindowWiderAndTallerThanTheSheet",
     {300, 100},
     {9, 9, 9},
     20,
     0,
     0,
     {{0, 5, 9, false}, {1, 14, 9, false}, {2, 23, 9, false}},
     2,
     19},
    {"AWindowOnlyTallerKeepsEightyColumns",
     {80, 30},
     {40, 40},
     60,
     3,
     0,
     {{0, 5, 40, false}, {1, 45, 36, true}},
     1,
     28},
    {"ATopRowPastTheSheetShowsNoRows", {80, 25}, {8}, 5, 9, 0, {{0, 5, 8, false}}, 0, 4},
    {"ALeftColumnPastTheSheetPlacesNone", {80, 25}, {8, 8}, 5, 0, 2, {}, 1, 4},
};

class LayOutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTest, PlacesTheColumnsAndRowsThatFit) {
  const LayoutCase& c = GetParam();
  Worksheet sheet;
  // The range is first row, last row, first column, last column, zero-based and inclusive, hence
  // the - 1. The casts are needed because braces refuse a narrowing conversion.
  sheet.sizeWorksheet(
      {0, static_cast<int16_t>(c.rows - 1), 0, static_cast<int16_t>(c.widths.size() - 1)});
  for (size_t col = 0; col < c.widths.size(); ++col) {
    sheet.column(static_cast<int>(col))->width = c.widths[col];
  }
  ViewState view;
  view.topRow = c.topRow;
  view.leftCol = c.leftCol;
  const ScreenLayout placed = layOut(sheet, view, c.size);
  EXPECT_EQ(placed.columns, c.columns);
  EXPECT_EQ(placed.rightCol, c.rightCol);
  EXPECT_EQ(placed.bottomRow, c.bottomRow);
  // The prompt takes the last line of the screen, whatever its height.
  EXPECT_EQ(placed.promptRow(), c.size.lines);
  EXPECT_EQ(placed.sheetRows(), c.size.lines - 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayOutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Titles, hidden columns and the spaced gutter. Each expectation is worked out by hand
// from the frame: the row numbers, then the title columns kept, then the columns from the
// view's left column (or from past the titles), each where the one before it ends; rows
// likewise from screen row 4.
struct TitledCase {
  const char* name;
  std::vector<int> widths;  ///< of columns A, B, ...; the sheet has as many
  int rows;                 ///< sheet rows from 1
  // Holds first row, number of rows, first column, number of columns; a count of 0 means no titles
  // that way. Titles are kept only once the view starts past their first row or column. With {0,
  // 0, 1, 2}, a left column of 1 keeps none, while 2 keeps columns 1 and 2 and scrolls from 3.
  Titles titles;
  int topRow, leftCol;
  // When set, the row numbers take a fifth column once they reach four digits, so the first sheet
  // column begins at 6 instead of 5. Without it the gutter stays four wide even for row 1000.
  bool spacedGutter;
  std::vector<PlacedColumn> columns;  ///< expected: the title columns first
  // Counts the title columns actually kept, which can be fewer than asked for: titles are cut to
  // the sheet, and dropped altogether when they leave no room. Nine title columns of width 9 need
  // 81 characters, more than the 76 on the line, so the count is 0.
  int titleColumns;
  std::vector<int> placedRows;  ///< expected, from screen row 4 down (when short)
  int titleRows;
  // The first two tell where the scrolling part begins, after any titles that were kept, so they
  // can differ from the view's own topRow and leftCol. When titles use up the sheet they point
  // past it: title rows 3 and 4 of a 5-row sheet give a scrolled top of 5 and a bottom row of 4.
  int scrolledTop, scrolledLeft, rightCol, bottomRow;
};

// Twenty columns of width 9, shared by several cases. It must stay above the table, which copies
// it while being initialised; objects in one source file are initialised in the order of their
// definitions.
const std::vector<int> kNines(20, 9);

const TitledCase kTitledCases[] = {
    {"ATitleColumnStaysLeftOfTheColumnsThatScroll",
     kNines,
     10,
     {0, 0, 0, 1},
     0,
     8,
     false,
     {{0, 5, 9, false},
      {8, 14, 9, false},
      {9, 23, 9, false},
      {10, 32, 9, false},
      {11, 41, 9, false},
      {12, 50, 9, false},
      {13, 59, 9, false},
      {14, 68, 9, false},
      {15, 77, 4, true}},
     1,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     0,
     0,
     8,
     15,
     9},
    {"TitleColumnsAreNotKeptBeforeTheViewScrollsPastTheirFirst",
     {9, 9, 9},
     1,
     {0, 0, 1, 2},
     0,
     1,
     false,
     {{1, 5, 9, false}, {2, 14, 9, false}},
     0,
     {0},
     0,
     0,
     1,
     2,
     0},
    {"AViewLeftInsideTheTitlesScrollsFromPastThem",
     {9, 9, 9, 9, 9},
     1,
     {0, 0, 1, 2},
     0,
     2,
     false,
     {{1, 5, 9, false}, {2, 14, 9, false}, {3, 23, 9, false}, {4, 32, 9, false}},
     2,
     {0},
     0,
     0,
     3,
     4,
     0},
    {"ATitleRowStaysAboveTheRowsThatScroll",
     {9},
     200,
     {0, 1, 0, 0},
     96,
     0,
     false,
     {{0, 5, 9, false}},
     0,
     {0,   96,  97,  98,  99,  100, 101, 102, 103, 104, 105,
      106, 107, 108, 109, 110, 111, 112, 113, 114, 115},
     1,
     96,
     0,
     0,
     115},
    {"TitleRowsAreNotKeptWhileTheViewStartsAtTheirFirst",
     {9},
     40,
     {22, 1, 0, 0},
     22,
     0,
     false,
     {{0, 5, 9, false}},
     0,
     {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39},
     0,
     22,
     0,
     0,
     39},
    {"ATitleRowOverAWindowFromTheRowBelowItLooksUnscrolled",
     {9},
     60,
     {22, 1, 0, 0},
     23,
     0,
     false,
     {{0, 5, 9, false}},
     0,
     {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
     1,
     23,
     0,
     0,
     42},
    {"TitleRowsAndColumnsTogetherNearTheSheetsEnd",
     {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
     98,
     {0, 1, 0, 2},
     96,
     9,
     false,
     {{0, 5, 9, false},
      {1, 14, 9, false},
      {9, 23, 9, false},
      {10, 32, 9, false},
      {11, 41, 9, false},
      {12, 50, 9, false},
      {13, 59, 9, false},
      {14, 68, 9, false}},
     2,
     {0, 96, 97},
     1,
     96,
     9,
     14,
     97},
    {"TitlesThatLeaveNoRoomOnTheLineAreNotKept",
     kNines,
     1,
     {0, 0, 0, 9},
     0,
     12,
     false,
     {{12, 5, 9, false},
      {13, 14, 9, false},
      {14, 23, 9, false},
      {15, 32, 9, false},
      {16, 41, 9, false},
      {17, 50, 9, false},
      {18, 59, 9, false},
      {19, 68, 9, false}},
     0,
     {0},
     0,
     0,
     12,
     19,
     0},
    {"TitleRowsThatFillTheScreenAreNotKept",
     {9},
     100,
     {0, 21, 0, 0},
     50,
     0,
     false,
     {{0, 5, 9, false}},
     0,
     {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70},
     0,
     50,
     0,
     0,
     70},
    {"TitlesPastTheSheetAreCutToIt",
     {9, 9, 9},
     5,
     {3, 9, 1, 9},
     4,
     2,
     false,
     {{1, 5, 9, false}, {2, 14, 9, false}},
     2,
     {3, 4},
     2,
     5,
     3,
     2,
     4},
    {"AHiddenTitleColumnTakesNoRoom",
     {0, 9, 9, 9},
     1,
     {0, 0, 0, 2},
     0,
     3,
     false,
     {{0, 5, 0, false}, {1, 5, 9, false}, {3, 14, 9, false}},
     2,
     {0},
     0,
     0,
     3,
     3,
     0},
    {"HiddenColumnsAmongThoseThatScrollTakeNoRoom",
     {9, 9, 9, 0, 0, 0, 0, 9, 0, 9},
     1,
     {},
     0,
     0,
     false,
     {{0, 5, 9, false},
      {1, 14, 9, false},
      {2, 23, 9, false},
      {3, 32, 0, false},
      {4, 32, 0, false},
      {5, 32, 0, false},
      {6, 32, 0, false},
      {7, 32, 9, false},
      {8, 41, 0, false},
      {9, 41, 9, false}},
     0,
     {0},
     0,
     0,
     0,
     9,
     0},
    {"TheSpacedGutterOfFourDigitRowsTakesFiveColumns",
     kNines,
     1000,
     {},
     990,
     0,
     true,
     {{0, 6, 9, false},
      {1, 15, 9, false},
      {2, 24, 9, false},
      {3, 33, 9, false},
      {4, 42, 9, false},
      {5, 51, 9, false},
      {6, 60, 9, false},
      {7, 69, 9, false},
      {8, 78, 3, true}},
     0,
     {990, 991, 992, 993, 994, 995, 996, 997, 998, 999},
     0,
     990,
     0,
     8,
     999},
    {"TheSpacedGutterStaysFourWideUpToRow999",
     {9},
     999,
     {},
     990,
     0,
     true,
     {{0, 5, 9, false}},
     0,
     {990, 991, 992, 993, 994, 995, 996, 997, 998},
     0,
     990,
     0,
     0,
     998},
    {"TheDefaultGutterStaysFourWidePastRow999",
     {9},
     1000,
     {},
     998,
     0,
     false,
     {{0, 5, 9, false}},
     0,
     {998, 999},
     0,
     998,
     0,
     0,
     999},
};

// Keeps GoogleTest from dumping the bytes of the struct when it names a parameter. TitledCase is
// itself in the unnamed namespace, so this overload is found from there.
void PrintTo(const TitledCase& c, std::ostream* out) {
  *out << c.name;
}

class TitledLayOutTest : public ::testing::TestWithParam<TitledCase> {};

TEST_P(TitledLayOutTest, PlacesTheTitlesThenThePartThatScrolls) {
  const TitledCase& c = GetParam();
  Worksheet sheet;
  sheet.sizeWorksheet(
      {0, static_cast<int16_t>(c.rows - 1), 0, static_cast<int16_t>(c.widths.size() - 1)});
  for (size_t col = 0; col < c.widths.size(); ++col) {
    sheet.column(static_cast<int>(col))->width = c.widths[col];
  }
  ViewState view;
  view.topRow = c.topRow;
  view.leftCol = c.leftCol;
  view.titles = c.titles;
  view.spacedGutter = c.spacedGutter;
  const ScreenLayout placed = layOut(sheet, view, {80, 25});
  EXPECT_EQ(placed.columns, c.columns);
  EXPECT_EQ(placed.titleColumns, c.titleColumns);
  EXPECT_EQ(placed.rows, c.placedRows);
  EXPECT_EQ(placed.titleRows, c.titleRows);
  EXPECT_EQ(placed.topRow, c.scrolledTop);
  EXPECT_EQ(placed.leftCol, c.scrolledLeft);
  EXPECT_EQ(placed.rightCol, c.rightCol);
  EXPECT_EQ(placed.bottomRow, c.bottomRow);
  // The sheet begins right after the gutter, so the start of the first column doubles as a check
  // of the gutter's width. Reading front() requires each case to expect at least one column.
  EXPECT_EQ(placed.firstSheetCol(), c.columns.front().start);
  // Every placed row is found where it stands, and nothing else is.
  for (size_t i = 0; i < c.placedRows.size(); ++i) {
    EXPECT_EQ(placed.screenRowOf(c.placedRows[i]), 4 + static_cast<int>(i));
  }
  // Goes through the whole sheet, so rows hidden between the titles and the scrolling part are
  // checked as well as those below the screen.
  for (int row = 0; row < c.rows; ++row) {
    const bool listed =
        std::find(c.placedRows.begin(), c.placedRows.end(), row) != c.placedRows.end();
    EXPECT_EQ(placed.showsRow(row), listed) << "row " << row;
  }
  for (const PlacedColumn& column : c.columns) {
    // Must be fatal, since the next line dereferences the result. Columns of width 0 are looked up
    // here too: a hidden column still has its place in the list.
    ASSERT_NE(placed.placed(column.col), nullptr);
    EXPECT_EQ(*placed.placed(column.col), column);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TitledLayOutTest, ::testing::ValuesIn(kTitledCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayOutTest, TitlesCountAmongTheFortyColumnsAndLeaveOneForThePartThatScrolls) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 99});
  // Forty such columns take only 20 characters, so the line never fills up and the limit on the
  // count is what stops the placing.
  for (int col = 0; col < 100; ++col) sheet.column(col)->width = col % 2;  // 0, 1, 0, 1 ...
  ViewState view;
  view.leftCol = 60;
  view.titles = {0, 0, 0, 39};
  ScreenLayout placed = layOut(sheet, view, {80, 25});
  EXPECT_EQ(placed.titleColumns, 39);
  // 39 titles and one scrolling column, number 60, reach the limit of 40.
  ASSERT_EQ(placed.columns.size(), 40u);
  EXPECT_EQ(placed.leftCol, 60);
  EXPECT_EQ(placed.rightCol, 60);
  // Forty title columns would leave none: they are not kept.
  view.titles = {0, 0, 0, 40};
  placed = layOut(sheet, view, {80, 25});
  EXPECT_EQ(placed.titleColumns, 0);
  EXPECT_EQ(placed.columns.front().col, 60);
}

TEST(LayOutTest, NoMoreThanFortyColumnsAreEverPlaced) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 59});
  for (int col = 0; col < 60; ++col) sheet.column(col)->width = col % 2;  // 0, 1, 0, 1 ...
  const ScreenLayout placed = layOut(sheet, ViewState{}, {80, 25});
  ASSERT_EQ(placed.columns.size(), 40u);
  EXPECT_EQ(placed.rightCol, 39);
  EXPECT_EQ(placed.columns.back().start, 24);  // 19 columns of width 1 before it
  // Column 40 exists in the sheet and would fit on the line, but lies past the limit, so looking
  // it up gives null.
  EXPECT_EQ(placed.placed(40), nullptr);
  EXPECT_EQ(placed.placed(39)->col, 39);
}

// On a screen wider than 80 the limit grows with it: columns 2 wide fill the whole width,
// and only columns of 1 or 0 meet it, as on the 80-column screen.
TEST(LayOutTest, AWideScreenPlacesAsManyColumnsTwoWideAsItHolds) {
  struct LimitCase {
    int columns;  ///< the screen's width
    int width;    ///< of every sheet column
    size_t placed;
    int lastStart;
    bool lastCut;
  };
  // On 300 columns 296 are left for the sheet. Width 2 gives 296 / 2 = 148 columns, the last at 5
  // + 147 * 2 = 299; width 1 stops at the same 148 although half the line is empty; width 3 fits
  // 98 whole columns and a cut one at 299. On 1024 columns the sheet itself runs out after 255.
  const LimitCase cases[] = {
      {80, 2, 38, 79, false},    {84, 1, 40, 44, false},  {300, 2, 148, 299, false},
      {300, 1, 148, 152, false}, {300, 3, 99, 299, true}, {1024, 2, 255, 513, false},
  };
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 254});
  for (const LimitCase& c : cases) {
    // The sheet is shared by the cases, so every width is set again before each layout.
    for (int col = 0; col < 255; ++col) sheet.column(col)->width = c.width;
    const ScreenLayout placed = layOut(sheet, ViewState{}, {c.columns, 25});
    // Several cases run in one test, and the trace names the one that failed. It lasts until the
    // end of the loop body, so it covers the assertions below it.
    SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.width) + " wide");
    ASSERT_EQ(placed.columns.size(), c.placed);
    EXPECT_EQ(placed.columns.back().start, c.lastStart);
    EXPECT_EQ(placed.columns.back().cut, c.lastCut);
    // The view starts at column 0 and no column is skipped, so the last index is the count less
    // one.
    EXPECT_EQ(placed.rightCol, static_cast<int>(c.placed) - 1);
  }
}

TEST(LayOutTest, TheScreenOfAViewIsItsColumnsAndItsRowsWithTheFrame) {
  ViewState view;
  // A view left at its defaults stands for the 80 by 25 screen. The lines are screenRows + 4, so
  // 39, 46 and 56 rows give 43, 50 and 60, while screenColumns is taken over unchanged.
  EXPECT_EQ(screenSizeFor(view), (ScreenSize{80, 25}));
  view.screenRows = 39;
  EXPECT_EQ(screenSizeFor(view), (ScreenSize{80, 43}));
  view.screenRows = 46;
  EXPECT_EQ(screenSizeFor(view), (ScreenSize{80, 50}));
  view.screenRows = 56;
  view.screenColumns = 200;
  EXPECT_EQ(screenSizeFor(view), (ScreenSize{200, 60}));
}

}  // namespace
}  // namespace gridly
