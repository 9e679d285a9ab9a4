#include "output/xlsx_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sheet/worksheet.h"

namespace gridly {
namespace {

TEST(XlsxLayoutTest, ColumnsOfOneWidthMakeOneRunAndAWidthOfNothingIsHidden) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 9, 0, Worksheet::kLastWholeCol});
  for (int col = 0; col <= Worksheet::kLastWholeCol; ++col) sheet.column(col)->originalWidth = 9;
  sheet.column(1)->originalWidth = 20;
  sheet.column(2)->originalWidth = 20;
  sheet.column(4)->originalWidth = 0;
  const XlsxLayout layout = xlsxLayoutOf(sheet, "RUNS.WK1");
  EXPECT_EQ(layout.sheetName, "RUNS");
  EXPECT_EQ(layout.columns, (std::vector<XlsxColumnRun>{{0, 0, 9, false},
                                                        {1, 2, 20, false},
                                                        {3, 3, 9, false},
                                                        {4, 4, 0, true},
                                                        {5, 255, 9, false}}));
  EXPECT_EQ(layout.view, XlsxView{});
}

// The window a file gives, as the workbook's view: (cursor col, row, left col, top row,
// title cols, rows, first title col, row) in, (cursor row, col, top row, left col, title
// rows, cols, first title row, col) and the view's top-left cell out.
TEST(XlsxLayoutTest, TheAuthorsWindowIsClampedToTheSheet) {
  const struct {
    const char* what;
    AuthorWindow window;
    XlsxView view;
    XlsxPlace topLeft;
  } cases[] = {
      {"at A1", {}, {}, {0, 0}},
      // As opf_KSBASE.WK1 has it: column A kept, the window at I78, the cursor at N85. The
      // panes share their rows, from 78.
      {"title columns", {13, 84, 8, 77, 1, 0, 0, 0}, {84, 13, 77, 8, 0, 1, 0, 0}, {77, 0}},
      // As opf_PF.WK1: A-B and row 1 kept, the window at J97.
      {"titles both ways", {14, 97, 9, 96, 2, 1, 0, 0}, {97, 14, 96, 9, 1, 2, 0, 0}, {0, 0}},
      // One title row, 23, over a window from row 24 (a Symphony window).
      {"a title row", {3, 30, 2, 24, 0, 1, 0, 23}, {30, 3, 24, 2, 1, 0, 23, 0}, {23, 2}},
      {"no titles", {4, 4, 3, 2, 0, 0, 7, 9}, {4, 4, 2, 3, 0, 0, 0, 0}, {2, 3}},
      // FFFFh words, and places past IV8192.
      {"negative", {-1, -1, -1, -1, -1, -1, -1, -1}, {}, {0, 0}},
      {"beyond",
       {300, 9000, 400, 10000, 0, 0, 0, 0},
       {8191, 255, 8191, 255, 0, 0, 0, 0},
       {8191, 255}},
      // Titles as wide as the sheet leave its last column to scroll; titles that would run
      // off the sheet start where they end on it.
      {"titles too many",
       {0, 0, 0, 0, 300, 5, 10, 8190},
       {0, 0, 8191, 255, 5, 255, 8186, 0},
       {8186, 0}},
      // The part that scrolls starts past the titles.
      {"window in the titles", {0, 0, 0, 1, 1, 2, 2, 3}, {0, 0, 5, 3, 2, 1, 3, 2}, {3, 2}},
  };
  for (const auto& c : cases) {
    const XlsxView view = xlsxViewOf(c.window);
    EXPECT_EQ(view, c.view) << c.what;
    EXPECT_EQ(xlsxTopLeftOf(view), c.topLeft) << c.what;
  }
}

TEST(XlsxLayoutTest, ANamedAreaIsOnTheSheetOrNone) {
  const struct {
    SheetBounds corners;
    std::optional<SheetBounds> area;
  } cases[] = {
      {{2, 2, 1, 1}, SheetBounds{2, 2, 1, 1}},
      {{5, 1, 3, 0}, SheetBounds{1, 5, 0, 3}},  // the corners the other way round
      {{8191, 8191, 255, 255}, SheetBounds{8191, 8191, 255, 255}},
      {{-1, -1, 0, 0}, std::nullopt},  // FFFFh: a deleted range
      {{0, 8192, 0, 0}, std::nullopt},
      {{0, 0, 0, 256}, std::nullopt},
      {{0, 0, -1, 3}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xlsxNamedArea(c.corners), c.area)
        << c.corners.firstRow << " " << c.corners.lastRow << " " << c.corners.firstCol << " "
        << c.corners.lastCol;
  }
}

TEST(XlsxLayoutTest, TheLayoutHoldsWhatTheFileSaysOfTheSheet) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 9, 0, Worksheet::kLastWholeCol});
  sheet.version = 0x0406;
  for (int col = 0; col <= Worksheet::kLastWholeCol; ++col) sheet.column(col)->setFileWidth(9);
  sheet.column(3)->setFileWidth(14);
  sheet.hiddenColumns.set(3).set(4).set(8);
  sheet.authorWindow = AuthorWindow{7, 9, 3, 2, 1, 1, 0, 0};
  sheet.rangeNames = {{"TOTAL", {30, 30, 1, 1}},
                      {"1CORN", {3, 0, 5, 2}},
                      {std::string("G!", 3), {0, 0, 0, 0}},
                      {"GONE", {-1, -1, 0, 0}},
                      {"total", {2, 29, 0, 9}}};
  const XlsxLayout layout = xlsxLayoutOf(sheet, "HIDDEN.WK1");
  // A hidden column keeps its own width, for when it is shown again.
  EXPECT_EQ(layout.columns, (std::vector<XlsxColumnRun>{{0, 2, 9, false},
                                                        {3, 3, 14, true},
                                                        {4, 4, 9, true},
                                                        {5, 7, 9, false},
                                                        {8, 8, 9, true},
                                                        {9, 255, 9, false}}));
  EXPECT_EQ(layout.view, (XlsxView{9, 7, 2, 3, 1, 1, 0, 0}));
  EXPECT_EQ(layout.names, (std::vector<XlsxName>{{"TOTAL", SheetBounds{30, 30, 1, 1}},
                                                 {"_1CORN", SheetBounds{0, 3, 2, 5}},
                                                 {"GONE", std::nullopt},
                                                 {"total_2", SheetBounds{2, 29, 0, 9}}}));
}

// A file of damaged records may hold a name a hundred thousand times: the workbook takes
// the first of them, numbered, without going through all those before for each.
TEST(XlsxLayoutTest, AWorkbookTakesAtMostItsShareOfNames) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 0, 0, 0});
  sheet.rangeNames.assign(100000, RangeName{"X", {0, 0, 0, 0}});
  const XlsxLayout layout = xlsxLayoutOf(sheet, "MANY.WK1");
  ASSERT_EQ(layout.names.size(), kMostXlsxNames);
  EXPECT_EQ(layout.names.front().name, "X");
  EXPECT_EQ(layout.names[1].name, "X_2");
  EXPECT_EQ(layout.names.back().name, "X_" + std::to_string(kMostXlsxNames));
}

}  // namespace
}  // namespace gridly
