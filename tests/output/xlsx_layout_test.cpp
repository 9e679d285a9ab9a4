#include "output/xlsx_layout.h"

#include <gtest/gtest.h>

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

TEST(XlsxLayoutTest, RangeNamesBecomeNamesExcelTakesAndTellsApart) {
  std::vector<std::string> taken;
  const struct {
    const char* name;
    const char* excel;
  } cases[] = {
      {"SALES", "SALES"},
      {"sales", "sales_2"},  // Excel's names ignore letter case
      {"\\A", "\\A"},        // a macro's name
      {"\\0", "\\0"},
      {"TOTAL 86", "TOTAL_86"},
      {"TOTAL-86", "TOTAL_86_2"},
      {"86TOTAL", "_86TOTAL"},
      {"TAX1", "_TAX1"},  // a cell of Excel's sheet
      {"XFD1048576", "_XFD1048576"},
      {"XFE1", "XFE1"},  // beyond Excel's columns
      {"A1048577", "A1048577"},
      {"R1C1", "_R1C1"},
      {"R", "_R"},
      {"c", "_c"},
      {"RATE", "RATE"},
      {"a.b", "a.b"},
      {"caf\xE9", "caf\xC3\xA9"},  // LICS
  };
  for (const auto& c : cases) EXPECT_EQ(excelDefinedName(c.name, 0x0406, true, taken), c.excel) << c.name;
}

TEST(XlsxLayoutTest, ANamesFormulaQuotesItsSheet) {
  EXPECT_EQ(excelNameFormula("SALES", {0, 3, 0, 1}), "='SALES'!$A$1:$B$4");
  EXPECT_EQ(excelNameFormula("Bob's", {5, 5, 27, 27}), "='Bob''s'!$AB$6");
}

}  // namespace
}  // namespace gridly
