#include "sheet/worksheet.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

TEST(ColumnNameTest, LettersThenPairs) {
  const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},
                                               {51, "AZ"}, {52, "BA"}, {255, "IV"}};
  for (const auto& [col, name] : cases) EXPECT_EQ(columnNameFor(col), name) << col;
}

TEST(WorksheetTest, SizingMakesEmptyCellsAndEightWideNamedColumns) {
  Worksheet sheet;
  sheet.sizeWorksheet({2, 5, 24, 27});
  EXPECT_EQ(sheet.bounds, sheet.extent);
  EXPECT_EQ(sheet.cell(3, 25).kind, CellKind::Empty);
  ASSERT_NE(sheet.column(26), nullptr);
  EXPECT_EQ(sheet.column(26)->name, "AA");
  EXPECT_EQ(sheet.width(27), 8);
  EXPECT_EQ(sheet.column(27)->originalWidth, 8);
}

TEST(WorksheetTest, AccessOutsideTheExtentIsHarmless) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 1, 0, 1});
  sheet.setCell(5, 0, {CellKind::Number, 2, 1.5});
  sheet.setDisplayText(-1, 0, "x");
  EXPECT_EQ(sheet.cell(5, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet.displayText(-1, 0), "");
  EXPECT_EQ(sheet.column(2), nullptr);
  EXPECT_EQ(sheet.width(-1), 0);
  EXPECT_EQ(sheet.columnName(30), "AE");

  sheet.setCell(1, 1, {CellKind::Integer, 0, 42});
  EXPECT_EQ(sheet.cell(1, 1).value, 42);
}

TEST(WorksheetTest, InvertedExtentGivesEmptyGrids) {
  Worksheet sheet;
  sheet.sizeWorksheet({5, 2, 0, 0});
  sheet.setCell(3, 0, {CellKind::Integer, 0, 1});
  EXPECT_EQ(sheet.cell(3, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet.column(0), nullptr);
}

TEST(LabelTableTest, NumbersFromOneAndRefusesPastItsRoom) {
  LabelTable labels;
  labels.clearLabels();
  EXPECT_EQ(labels.addLabel("'first"), 1);
  EXPECT_EQ(labels.addLabel("\"second"), 2);
  EXPECT_EQ(labels.label(2), "\"second");
  EXPECT_EQ(labels.label(3), "");
  EXPECT_EQ(labels.label(0), "");
  for (int i = 3; i <= LabelTable::kCapacity; ++i) labels.addLabel("'x");
  EXPECT_EQ(labels.addLabel("'one too many"), 0);
  EXPECT_EQ(labels.labelCount(), LabelTable::kCapacity);
  labels.clearLabels();
  EXPECT_EQ(labels.labelCount(), 0);
}

}  // namespace
}  // namespace gridly
