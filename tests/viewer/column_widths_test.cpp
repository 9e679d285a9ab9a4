#include <gtest/gtest.h>

#include <string>

#include "format/cell_formatter.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// A1:H5 with a repeating label in B1 and B2 ("=" and "-") and one in C1 ("*") and D1
// ("#"): their texts show each column's width.
class ColumnWidthsTest : public ::testing::Test {
 protected:
  ColumnWidthsTest() {
    loadCommandSheet(t, 5, 8);
    label(0, 1, "\\=");
    label(1, 1, "\\-");
    label(0, 2, "\\*");
    label(0, 3, "\\#");
    redrawWhole(t.program);
  }
  void label(int row, int col, const std::string& text) {
    Worksheet& sheet = t.program.sheet;
    const int number = sheet.labels.addLabel(text);
    sheet.setCell(row, col, {CellKind::Label, 0, static_cast<double>(number)});
  }
  Column& column(int col) { return *t.program.sheet.column(col); }
  std::string shown(int row, int col) { return cellText(t.program.sheet, row, col); }
  void cursorTo(int col) {
    t.program.viewer.view().cursorCol = col;
    redrawWhole(t.program);
  }

  TestProgram t;
};

TEST_F(ColumnWidthsTest, NarrowingFormatsTheWholeColumnAgain) {
  cursorTo(1);
  press(t.program, keys::kCtrlLeft);
  EXPECT_EQ(column(1).width, 7);
  EXPECT_EQ(shown(0, 1), "=======");
  EXPECT_EQ(shown(1, 1), "-------");
  EXPECT_EQ(shown(0, 2), "********");  // other columns are left alone
  EXPECT_EQ(t.program.viewer.view().cursorCol, 1);
  // Drawn again: C1 now starts one screen column further left.
  EXPECT_EQ(t.row(4).substr(4, 23), "R1      =======********");
}

TEST_F(ColumnWidthsTest, WideningFormatsTheColumnAndRedraws) {
  cursorTo(1);
  press(t.program, keys::kCtrlRight);
  press(t.program, keys::kCtrlRight);
  EXPECT_EQ(column(1).width, 10);
  EXPECT_EQ(shown(0, 1), "==========");
  EXPECT_EQ(shown(1, 1), "----------");
  EXPECT_EQ(t.row(4).substr(4, 26), "R1      ==========********");
  EXPECT_EQ(t.program.viewer.view().leftCol, 0);
}

TEST_F(ColumnWidthsTest, AColumnNarrowedToNothingIsPassedOver) {
  column(2).width = 1;
  cursorTo(2);
  press(t.program, keys::kCtrlLeft);
  EXPECT_EQ(column(2).width, 0);
  EXPECT_EQ(t.program.viewer.view().cursorCol, 3);
  press(t.program, keys::kCtrlRight);  // widens the column the cursor moved to
  EXPECT_EQ(column(2).width, 0);
  EXPECT_EQ(column(3).width, 9);
  EXPECT_EQ(shown(0, 3), "#########");
}

TEST_F(ColumnWidthsTest, NarrowingAHiddenColumnChangesNoWidth) {
  column(4).width = 0;
  t.program.viewer.view().cursorCol = 4;
  press(t.program, keys::kCtrlLeft);
  EXPECT_EQ(column(4).width, 0);
  EXPECT_EQ(t.program.viewer.view().cursorCol, 5);
}

TEST_F(ColumnWidthsTest, WideningStopsAtTheWidestColumn) {
  column(1).width = 254;
  cursorTo(1);
  press(t.program, keys::kCtrlRight);
  press(t.program, keys::kCtrlRight);
  EXPECT_EQ(column(1).width, 255);
  EXPECT_EQ(shown(0, 1), std::string(255, '='));
}

TEST_F(ColumnWidthsTest, RestoringPutsBackTheFilesWidths) {
  column(1).width = 5;
  column(2).originalWidth = 10;
  column(2).width = 12;
  t.program.viewer.view().cursorRow = 3;
  t.program.viewer.view().cursorCol = 2;
  redrawWhole(t.program);
  press(t.program, keys::kAltO);
  EXPECT_EQ(column(1).width, 8);
  EXPECT_EQ(column(2).width, 10);
  EXPECT_EQ(column(3).width, 8);
  EXPECT_EQ(shown(0, 1), "========");
  EXPECT_EQ(shown(1, 1), "--------");
  EXPECT_EQ(shown(0, 2), "**********");
  EXPECT_EQ(shown(0, 3), "########");
  EXPECT_EQ(t.program.viewer.view().cursorRow, 3);
  EXPECT_EQ(t.program.viewer.view().cursorCol, 2);
  EXPECT_EQ(t.row(4).substr(4, 31), "R1      ========**********#####");
}

}  // namespace
}  // namespace gridly
