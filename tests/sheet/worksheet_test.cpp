#include "sheet/worksheet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sheet/worksheet_loader.h"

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
  sheet.setCell(-1, 0, {CellKind::Number, 2, 1.5});
  EXPECT_EQ(sheet.cell(5, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet.cell(-1, 0).kind, CellKind::Empty);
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

TEST(LabelTableTest, AWholeSheetsTableTakesEveryLabel) {
  LabelTable labels;
  labels.clearLabels(LabelTable::kWholeSheetCapacity);
  for (int i = 1; i <= 70000; ++i) {
    ASSERT_EQ(labels.addLabel("'label " + std::to_string(i)), i);
  }
  EXPECT_EQ(labels.label(1), "'label 1");
  EXPECT_EQ(labels.label(2500), "'label 2500");
  EXPECT_EQ(labels.label(70000), "'label 70000");
  const std::string longest(TextPool::kLongestText, 'x');
  EXPECT_EQ(labels.addLabel(longest), 70001);
  EXPECT_EQ(labels.label(70001), longest);
  EXPECT_EQ(labels.addLabel(longest + "y"), 0) << "longer than any record can carry";
  EXPECT_EQ(labels.label(69999), "'label 69999") << "earlier texts stay where they were";
  labels.clearLabels();
  EXPECT_EQ(labels.capacity(), LabelTable::kCapacity);
}

TEST(TextPoolTest, TextsStayWhereTheyAreAsChunksFill) {
  TextPool pool;
  std::vector<std::pair<uint32_t, std::string>> kept;
  for (int i = 0; i < 3000; ++i) {
    std::string text(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
    const std::optional<uint32_t> reference = pool.add(text);
    ASSERT_TRUE(reference.has_value());
    kept.emplace_back(*reference, std::move(text));
  }
  const std::string_view first = pool.at(kept.front().first);
  for (const auto& [reference, text] : kept) EXPECT_EQ(pool.at(reference), text);
  EXPECT_EQ(first.data(), pool.at(kept.front().first).data());
  EXPECT_GT(pool.bytesHeld(), 65536u) << "several chunks were filled";
  EXPECT_EQ(pool.at(0xFFFFFF00u), "") << "a reference past the texts reads nothing";
  pool.clear();
  EXPECT_EQ(pool.at(kept.back().first), "");
  EXPECT_EQ(pool.bytesHeld(), 0u);
}

TEST(TextPoolTest, ATextKeptLatelyIsSharedAndEveryTextReadsBackAsItWas) {
  TextPool pool;
  const std::string longA = "'Salaries, first quarter of the year";
  const std::string longB = "'Salaries, fifth quarter of the year";  // same length and ends
  ASSERT_EQ(longA.size(), longB.size());
  const uint32_t a = pool.addShared({}, longA);
  const uint32_t b = pool.addShared({}, longB);
  const uint32_t short1 = pool.addShared({}, "^Total");
  const uint32_t prefixed = pool.addShared("'", "Smith");
  const uint32_t joined = pool.addShared({}, "'Smith");
  const uint32_t empty = pool.addShared({}, "");
  EXPECT_EQ(pool.addShared({}, longB), b);
  // The two long texts look alike to the table (length and ends): the later one took the
  // slot, so the first is kept again, and each still reads back as it was.
  EXPECT_EQ(pool.at(pool.addShared({}, longA)), longA);
  EXPECT_EQ(pool.addShared({}, "^Total"), short1);
  EXPECT_EQ(pool.addShared("'", "Smith"), prefixed);
  EXPECT_EQ(pool.addShared({}, ""), empty);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.at(a), longA);
  EXPECT_EQ(pool.at(b), longB);
  EXPECT_EQ(pool.at(short1), "^Total");
  EXPECT_EQ(pool.at(prefixed), "'Smith");
  EXPECT_EQ(pool.at(joined), "'Smith");
  EXPECT_EQ(pool.at(empty), "");
  // Far more texts than slots: those that push others out still read back as they were,
  // and a text met again after being pushed out is simply kept again.
  std::vector<std::pair<uint32_t, std::string>> kept;
  for (int i = 0; i < 20000; ++i) {
    std::string text = "'item " + std::to_string(i % 7000);
    const uint32_t reference = pool.addShared({}, text);
    ASSERT_NE(reference, TextPool::kNoReference);
    kept.emplace_back(reference, std::move(text));
  }
  for (const auto& [reference, text] : kept) ASSERT_EQ(pool.at(reference), text);
  EXPECT_EQ(pool.addShared({}, std::string(TextPool::kLongestText + 1, 'x')),
            TextPool::kNoReference);
  pool.clear();
  const uint32_t again = pool.addShared({}, longA);
  EXPECT_EQ(pool.at(again), longA) << "nothing of the texts before the clear is shared";
}

TEST(LabelTableTest, LabelsOfTheSameTextKeepTheirOwnNumbers) {
  LabelTable labels;
  EXPECT_EQ(labels.addLabel("'North"), 1);
  EXPECT_EQ(labels.addLabel("'South"), 2);
  EXPECT_EQ(labels.addLabel("'North"), 3);
  EXPECT_EQ(labels.addLabel("'", "North"), 4);
  EXPECT_EQ(labels.labelCount(), 4);
  for (int number : {1, 3, 4}) EXPECT_EQ(labels.label(number), "'North") << number;
  EXPECT_EQ(labels.label(2), "'South");
}

TEST(LabelTableTest, ANumberGivenBackIsHandedOutBeforeANewOne) {
  LabelTable labels;
  labels.clearLabels(3);
  EXPECT_EQ(labels.addLabel("'a"), 1);
  EXPECT_EQ(labels.addLabel("'b"), 2);
  EXPECT_TRUE(labels.replaceLabel(1, "'", "A"));
  EXPECT_EQ(labels.label(1), "'A");
  EXPECT_FALSE(labels.replaceLabel(3, {}, "'none")) << "no such label yet";
  labels.releaseLabel(2);
  labels.releaseLabel(7);  // no such label: ignored
  EXPECT_EQ(labels.addLabel("'c"), 2);
  EXPECT_EQ(labels.label(2), "'c");
  EXPECT_EQ(labels.addLabel("'d"), 3);
  EXPECT_EQ(labels.addLabel("'e"), 0) << "the table is full";
  labels.releaseLabel(1);
  const LabelTable copy = labels;
  EXPECT_EQ(labels.addLabel("'f"), 1) << "room again";
  EXPECT_EQ(labels.labelCount(), 3);
  LabelTable fromCopy = copy;
  EXPECT_EQ(fromCopy.addLabel("'g"), 1) << "a copy keeps the numbers given back";
  EXPECT_EQ(fromCopy.label(3), "'d");
}

TEST(WholeSheetTest, CellsAnywhereInTheLargestSheetCostOnlyTheirBlocks) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 8191, 0, 255});
  EXPECT_TRUE(sheet.keptWhole());
  EXPECT_EQ(sheet.cellBlocks(), 0u);
  sheet.setCell(8191, 255, {CellKind::Number, 0xF1, 2.5});
  sheet.setCell(0, 0, {CellKind::Integer, 0x80, -7});
  sheet.setCell(3, 63, {CellKind::Label, 0, 3});
  sheet.setCell(4, 63, {CellKind::Number, 0, 1});
  sheet.setCell(3, 64, {CellKind::Number, 0, 2});
  EXPECT_EQ(sheet.cellBlocks(), 4u) << "A1 and BL4 share a block of 4 rows by 64 columns";
  EXPECT_EQ(sheet.cell(8191, 255).value, 2.5);
  EXPECT_EQ(sheet.cell(8191, 255).format, 0xF1);
  EXPECT_EQ(sheet.cell(0, 0).kind, CellKind::Integer);
  EXPECT_EQ(sheet.cell(0, 0).value, -7);
  EXPECT_EQ(sheet.cell(0, 0).format, 0x80);
  EXPECT_EQ(sheet.cell(3, 63).kind, CellKind::Label);
  EXPECT_EQ(sheet.cell(4, 63).value, 1);
  EXPECT_EQ(sheet.cell(3, 64).value, 2);
  EXPECT_EQ(sheet.cell(1, 1).kind, CellKind::Empty);
  EXPECT_EQ(sheet.cell(8192, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet.cell(0, 256).kind, CellKind::Empty);
  sheet.setCell(-1, 0, {CellKind::Number, 0, 1});
  sheet.setCell(0, 300, {CellKind::Number, 0, 1});
  EXPECT_EQ(sheet.cellBlocks(), 4u);
  ASSERT_NE(sheet.column(255), nullptr);
  EXPECT_EQ(sheet.column(255)->name, "IV");
  EXPECT_EQ(sheet.width(255), 8);
}

TEST(WholeSheetTest, ASheetAwayFromA1IsStoredInItsOwnPlaces) {
  Worksheet sheet;
  sheet.sizeWholeSheet({100, 300, 70, 90});
  sheet.setCell(100, 70, {CellKind::Number, 0, 1});
  sheet.setCell(300, 90, {CellKind::Number, 0, 2});
  sheet.setCell(99, 70, {CellKind::Number, 0, 3});
  EXPECT_EQ(sheet.cell(100, 70).value, 1);
  EXPECT_EQ(sheet.cell(300, 90).value, 2);
  EXPECT_EQ(sheet.cell(99, 70).kind, CellKind::Empty);
  EXPECT_EQ(sheet.cellBlocks(), 2u);
}

TEST(WholeSheetTest, FormulasStayWithTheirCellUntilAnotherRecordReplacesIt) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 99, 0, 9});
  sheet.setCell(5, 5, {CellKind::Number, 0, 87.5});
  const std::string_view plusA1("\x01\x00\x00\x00\x00\x03", 6);
  sheet.setFormula(5, 5, plusA1);
  sheet.setCell(6, 5, {});
  sheet.setFormula(6, 5, "");
  ASSERT_TRUE(sheet.formula(5, 5).has_value());
  EXPECT_EQ(*sheet.formula(5, 5), plusA1);
  ASSERT_TRUE(sheet.formula(6, 5).has_value()) << "an empty formula is still a formula";
  EXPECT_EQ(*sheet.formula(6, 5), "");
  EXPECT_FALSE(sheet.formula(5, 6).has_value());
  EXPECT_FALSE(sheet.formula(500, 5).has_value());

  // The text of a string formula keeps the formula; any other cell record replaces it.
  Worksheet::Loader(sheet).putFormulaText(6, 5, 0, "text");
  EXPECT_TRUE(sheet.formula(6, 5).has_value());
  EXPECT_EQ(sheet.cell(6, 5).kind, CellKind::Label);
  sheet.setCell(5, 5, {CellKind::Number, 0, 1});
  EXPECT_FALSE(sheet.formula(5, 5).has_value());

  sheet.sizeWholeSheet({0, 99, 0, 9});
  EXPECT_FALSE(sheet.formula(6, 5).has_value()) << "a new sheet keeps nothing of the old";
}

TEST(WholeSheetTest, ASheetWithinTheCellLimitKeepsNoFormulas) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 1, 0, 1});
  EXPECT_FALSE(sheet.keptWhole());
  sheet.setCell(0, 0, {CellKind::Number, 0, 1});
  sheet.setFormula(0, 0, "\x03");
  EXPECT_FALSE(sheet.formula(0, 0).has_value());
}

TEST(WholeSheetTest, SizingIsKeptInsideTheFormatsLimits) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 20000, 0, 400});
  EXPECT_EQ(sheet.extent, (SheetBounds{0, 8191, 0, 255}));
  sheet.sizeWholeSheet({5, 2, 0, 0});
  EXPECT_EQ(sheet.column(0), nullptr);
  sheet.setCell(3, 0, {CellKind::Integer, 0, 1});
  EXPECT_EQ(sheet.cell(3, 0).kind, CellKind::Empty);
}

}  // namespace
}  // namespace gridly
