#include "startup/sheet_preparation.h"

#include <gtest/gtest.h>

#include "files/file_list.h"
#include "format/cell_formatter.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

class SheetPreparationTest : public ::testing::Test {
 protected:
  // Prepares C:\S.WK1 holding `bytes`, as the cycle does right after its loading line.
  bool prepare(const std::string& bytes) {
    t.files.addFile("C:\\S.WK1", bytes);
    t.screen.clearScreen();
    return prepareSheet(t.program, FileEntry{"C:\\S.WK1", "05/17/93 10:22"});
  }
  // Rows 1.. of the screen up to the first blank one, without trailing blanks.
  std::vector<std::string> printed() const {
    std::vector<std::string> lines;
    for (int r = 1; r <= 25; ++r) {
      std::string line = t.row(r);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.empty()) break;
      lines.push_back(line);
    }
    return lines;
  }

  TestProgram t;
};

TEST_F(SheetPreparationTest, ASheetThatFillsItsRangeIsNotAdjusted) {
  WorksheetWriter w;
  w.bof().range(0, 0, 1, 1).integer(0, 0, 1).integer(1, 1, 2).eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_EQ(printed(), (std::vector<std::string>{"Version 2.x spreadsheet",
                                                 "Spreadsheet defined as having 2 rows, 2 cols"}));
  EXPECT_EQ(t.program.infoLine, "C:\\S.WK1   created 05/17/93 10:22  Min: A1  Max: B2");
}

TEST_F(SheetPreparationTest, OutlyingRangeIsNarrowedToTheLastCell) {
  WorksheetWriter w;
  w.bof().range(0, 0, 7, 59).label(0, 0, "'Sales").number(7, 51, 12.5, formats::fixed(2)).eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_EQ(printed().back(),
            "Spreadsheet adjusted for outlying cells: now defined as having 52 rows, 8 cols");
  EXPECT_EQ(t.program.sheet.bounds, (SheetBounds{0, 51, 0, 7}));
  EXPECT_EQ(t.program.sheet.extent, (SheetBounds{0, 59, 0, 7}));
  EXPECT_EQ(t.program.infoLine, "C:\\S.WK1   created 05/17/93 10:22  Min: A1  Max: H52");
  EXPECT_EQ(cellText(t.program.sheet, 0, 0), "Sales");
  EXPECT_EQ(cellText(t.program.sheet, 51, 7), "   12.50");
}

TEST_F(SheetPreparationTest, CellsStartingInRowThreeNarrowTheFirstRow) {
  WorksheetWriter w;
  w.bof().range(0, 0, 2, 9).integer(0, 2, 5).integer(2, 9, 6).eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_EQ(t.program.sheet.bounds, (SheetBounds{2, 9, 0, 2}));
  EXPECT_NE(t.program.infoLine.find("Min: A3  Max: C10"), std::string::npos);
}

TEST_F(SheetPreparationTest, ASheetWithoutCellsKeepsItsRange) {
  WorksheetWriter w;
  w.bof().range(0, 0, 3, 4).formula(0, 0, 1.0).formula(3, 4, 2.0).eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_EQ(t.program.sheet.bounds, (SheetBounds{0, 4, 0, 3}));
  EXPECT_EQ(printed().back(), "Spreadsheet defined as having 5 rows, 4 cols");
  EXPECT_NE(t.program.infoLine.find("Min: A1  Max: D5"), std::string::npos);
  EXPECT_EQ(cellText(t.program.sheet, 0, 0), "");
}

TEST_F(SheetPreparationTest, CellsOnlyOutsideTheRangeNeverLeaveTheGrids) {
  // Both cells lie outside the range, one on either side, so the seen rows cross over.
  WorksheetWriter w;
  w.bof().range(0, 10, 1, 20).integer(0, 25, 1).integer(1, 5, 2).eof();
  ASSERT_TRUE(prepare(w.bytes()));
  const SheetBounds& b = t.program.sheet.bounds;
  const SheetBounds& e = t.program.sheet.extent;
  EXPECT_LE(e.firstRow, b.firstRow);
  EXPECT_LE(b.firstRow, b.lastRow);
  EXPECT_LE(b.lastRow, e.lastRow);
  EXPECT_LE(e.firstCol, b.firstCol);
  EXPECT_LE(b.firstCol, b.lastCol);
  EXPECT_LE(b.lastCol, e.lastCol);
}

TEST_F(SheetPreparationTest, ARangeAwayFromA1NamesItsRealColumns) {
  WorksheetWriter w;
  w.bof().range(21, 57, 27, 57).label(21, 57, "'left").label(27, 57, "'right").eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_NE(t.program.infoLine.find("Min: V58  Max: AB58"), std::string::npos);
}

TEST_F(SheetPreparationTest, AFileWithoutARangeShowsOneEmptyCell) {
  WorksheetWriter w;
  w.bof().label(0, 0, "'lost").eof();
  ASSERT_TRUE(prepare(w.bytes()));
  EXPECT_EQ(t.program.sheet.extent, (SheetBounds{0, 0, 0, 0}));
  EXPECT_EQ(t.program.sheet.bounds, (SheetBounds{0, 0, 0, 0}));
  EXPECT_NE(t.program.infoLine.find("Min: A1  Max: A1"), std::string::npos);
}

TEST_F(SheetPreparationTest, ASheetKeptWholeTakesWhatItHoldsAndKeepsWhatItDeclaresWhenEmpty) {
  struct Case {
    const char* name;
    std::string cells;  // after BOF and RANGE A1..D5
    SheetBounds bounds;
    const char* corners;
  };
  using W = WorksheetWriter;
  const Case cases[] = {
      {"no cell: the declared area", "", {0, 4, 0, 3}, "Min: A1  Max: D5"},
      {"cells inside: narrowed to them",
       W().integer(1, 1, 1).integer(2, 3, 2).bytes(),
       {1, 3, 1, 2},
       "Min: B2  Max: C4"},
      {"a cell past the declared area widens the sheet to it",
       W().integer(0, 0, 1).number(5, 10, 2.5).bytes(),
       {0, 10, 0, 5},
       "Min: A1  Max: F11"},
  };
  t.program.options.showAll = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(prepare(W().bof().range(0, 0, 3, 4).bytes() + c.cells + W().eof().bytes()));
    EXPECT_EQ(t.program.sheet.bounds, c.bounds);
    EXPECT_NE(t.program.infoLine.find(c.corners), std::string::npos) << t.program.infoLine;
  }
  EXPECT_EQ(t.program.sheet.extent, (SheetBounds{0, 8191, 0, 255}));
}

TEST_F(SheetPreparationTest, AFileThatCannotBeReadIsShownEmptyWithTheReason) {
  ASSERT_TRUE(prepareSheet(t.program, FileEntry{"C:\\GONE.WK1", "05/17/93 10:22"}));
  EXPECT_EQ(t.program.infoLine, "C:\\GONE.WK1   could not be read");
  EXPECT_EQ(t.program.sheet.bounds, (SheetBounds{0, 0, 0, 0}));
  EXPECT_EQ(t.program.sheet.cell(0, 0).kind, CellKind::Empty);
}

TEST_F(SheetPreparationTest, AFileThatIsNoWorksheetStopsThePreparation) {
  EXPECT_FALSE(prepare(WorksheetWriter().bof(0x0405).eof().bytes()));
  EXPECT_EQ(printed(),
            (std::vector<std::string>{"Invalid file version.  Has to be WKS/WK1/Symphony file",
                                      "**** Screwed up..."}));
}

}  // namespace
}  // namespace gridly
