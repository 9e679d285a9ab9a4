#include "viewer/screen_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sheet/worksheet.h"

namespace gridly {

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
  std::vector<PlacedColumn> columns;  ///< expected, written out by hand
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
  EXPECT_EQ(placed.promptRow(), c.size.lines);
  EXPECT_EQ(placed.sheetRows(), c.size.lines - 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayOutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayOutTest, NoMoreThanFortyColumnsAreEverPlaced) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 59});
  for (int col = 0; col < 60; ++col) sheet.column(col)->width = col % 2;  // 0, 1, 0, 1 ...
  const ScreenLayout placed = layOut(sheet, ViewState{}, {80, 25});
  ASSERT_EQ(placed.columns.size(), 40u);
  EXPECT_EQ(placed.rightCol, 39);
  EXPECT_EQ(placed.columns.back().start, 24);  // 19 columns of width 1 before it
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
  const LimitCase cases[] = {
      {80, 2, 38, 79, false},    {84, 1, 40, 44, false},  {300, 2, 148, 299, false},
      {300, 1, 148, 152, false}, {300, 3, 99, 299, true}, {1024, 2, 255, 513, false},
  };
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 254});
  for (const LimitCase& c : cases) {
    for (int col = 0; col < 255; ++col) sheet.column(col)->width = c.width;
    const ScreenLayout placed = layOut(sheet, ViewState{}, {c.columns, 25});
    SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.width) + " wide");
    ASSERT_EQ(placed.columns.size(), c.placed);
    EXPECT_EQ(placed.columns.back().start, c.lastStart);
    EXPECT_EQ(placed.columns.back().cut, c.lastCut);
    EXPECT_EQ(placed.rightCol, static_cast<int>(c.placed) - 1);
  }
}

TEST(LayOutTest, TheScreenOfAViewIsItsColumnsAndItsRowsWithTheFrame) {
  ViewState view;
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
