#include "viewer/window_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/worksheet.h"
#include "viewer/view_state.h"

namespace gridly {
namespace {

struct FittedCase {
  int rows, columns;  ///< the window
  ScreenSize screen;
};

TEST(FittedScreenSizeTest, TheWindowsSizeAtLeastThePcScreenAndAtMostTheLargest) {
  const FittedCase cases[] = {
      {43, 132, {132, 43}}, {60, 200, {200, 60}}, {25, 80, {80, 25}},
      {20, 60, {80, 25}},   {60, 79, {80, 60}},   {24, 200, {200, 25}},
      {0, 0, {80, 25}},     {-1, -1, {80, 25}},   {5000, 70000, {1024, 1024}},
  };
  for (const FittedCase& c : cases) {
    const ScreenSize got = fittedScreenSize(c.rows, c.columns);
    EXPECT_EQ(got, c.screen) << c.rows << " x " << c.columns << " gave " << got.columns << " x "
                             << got.lines;
  }
}

struct AdoptCase {
  const char* name;
  std::vector<int> widths;  ///< of columns A, B, ...
  ScreenSize from, to;
  int topRow, leftCol, cursorRow, cursorCol;  ///< before
  int wantTopRow, wantLeftCol;                ///< after; the cursor never moves
};

// Twenty columns of 10: on a screen of width w the columns from leftCol begin at 5, 15,
// 25, ..., and the one at 5 + 10k is whole when 5 + 10k + 9 <= w.
const std::vector<int> kTens(20, 10);

const AdoptCase kAdoptCases[] = {
    {"GrowingKeepsTheTopLeftCell", kTens, {80, 25}, {200, 60}, 10, 2, 25, 8, 10, 2},
    {"ACursorStillOnTheScreenKeepsTheView", kTens, {200, 60}, {80, 25}, 10, 2, 10, 2, 10, 2},
    {"LowerScrollsOnlyAsFarAsTheCursorsRowNeeds", kTens, {200, 60}, {132, 43}, 10, 0, 60, 0, 22, 0},
    {"NarrowerScrollsOnlyAsFarAsTheCursorsColumnNeeds",
     kTens,
     {200, 60},
     {80, 60},
     0,
     0,
     3,
     15,
     0,
     9},
    {"ACutColumnIsNotOnTheScreen", kTens, {200, 60}, {80, 25}, 0, 0, 0, 7, 0, 1},
    {"AColumnPastTheRightEdge", kTens, {200, 60}, {84, 25}, 0, 0, 0, 8, 0, 1},
    {"AColumnWiderThanTheScreenGoesToTheLeftEdge",
     {10, 10, 10, 100, 10},
     {200, 60},
     {80, 25},
     0,
     0,
     0,
     3,
     0,
     3},
    {"BothWays", kTens, {300, 100}, {80, 25}, 5, 1, 90, 19, 70, 13},
};

class AdoptScreenSizeTest : public ::testing::TestWithParam<AdoptCase> {};

TEST_P(AdoptScreenSizeTest, KeepsTheCursorsCellOnTheScreen) {
  const AdoptCase& c = GetParam();
  Worksheet sheet;
  sheet.sizeWorksheet({0, 199, 0, static_cast<int16_t>(c.widths.size() - 1)});
  for (size_t col = 0; col < c.widths.size(); ++col) {
    sheet.column(static_cast<int>(col))->width = c.widths[col];
  }
  ViewState view;
  view.screenColumns = c.from.columns;
  view.screenRows = c.from.lines - 4;
  view.topRow = c.topRow;
  view.leftCol = c.leftCol;
  view.cursorRow = c.cursorRow;
  view.cursorCol = c.cursorCol;
  adoptScreenSize(view, sheet, c.to);
  EXPECT_EQ(screenSizeFor(view), c.to);
  EXPECT_EQ(view.topRow, c.wantTopRow);
  EXPECT_EQ(view.leftCol, c.wantLeftCol);
  EXPECT_EQ(view.cursorRow, c.cursorRow);
  EXPECT_EQ(view.cursorCol, c.cursorCol);
  // The cursor's cell is where the next render shows it.
  const ScreenLayout shown = layOut(sheet, view, c.to);
  EXPECT_LE(shown.topRow, view.cursorRow);
  EXPECT_GE(shown.bottomRow, view.cursorRow);
  ASSERT_NE(shown.placed(view.cursorCol), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Resizes, AdoptScreenSizeTest, ::testing::ValuesIn(kAdoptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdoptScreenSizeTest, ALowerScreenKeepsTheCursorUnderTheTitles) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 199, 0, 19});
  for (int col = 0; col < 20; ++col) sheet.column(col)->width = 10;
  ViewState view;
  view.screenColumns = 80;
  view.screenRows = 56;
  view.titles = {0, 2, 0, 0};  // rows 1 and 2
  view.topRow = 50;
  view.cursorRow = 100;
  adoptScreenSize(view, sheet, {80, 25});
  // Two title rows leave 19 for the rest: the cursor on the last, from row 83 (82 + 19 - 1).
  EXPECT_EQ(view.topRow, 82);
  const ScreenLayout shown = layOut(sheet, view, {80, 25});
  EXPECT_EQ(shown.rows.front(), 0);
  EXPECT_EQ(shown.rows.back(), 100);
}

// Title columns stay only while they leave room for the rest: a cursor in one of them,
// the view scrolled past them, leaves with them when a narrower screen drops them, unless
// the view goes back to it.
TEST(AdoptScreenSizeTest, ACursorInTitleColumnsANarrowerScreenDropsStaysOnTheScreen) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 29, 0, 14});
  for (int col = 0; col < 15; ++col) sheet.column(col)->width = col < 2 ? 40 : 9;
  ViewState view;
  view.screenColumns = 200;
  view.screenRows = 26;
  view.titles = {0, 0, 0, 2};  // columns A and B, 80 wide together
  view.leftCol = 3;
  view.cursorCol = 0;
  ASSERT_TRUE(layOut(sheet, view, {200, 30}).isTitleColumn(0));
  adoptScreenSize(view, sheet, {80, 25});
  const ScreenLayout shown = layOut(sheet, view, {80, 25});
  ASSERT_NE(shown.placed(0), nullptr);
  EXPECT_EQ(view.leftCol, 0);
  EXPECT_EQ(view.cursorCol, 0);
  // Wider again, with the view at A the titles are in their own places.
  adoptScreenSize(view, sheet, {200, 30});
  EXPECT_EQ(view.leftCol, 0);
  EXPECT_NE(layOut(sheet, view, {200, 30}).placed(0), nullptr);
}

}  // namespace
}  // namespace gridly
