#include "output/xlsx_defined_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gridly {
namespace {

constexpr int kRelease2 = 0x0406;
constexpr int kRelease1 = 0x0404;

struct NameCase {
  const char* name;
  std::optional<std::string> excel;  // nullopt: left out
  int version = kRelease2;
};

// One workbook's names, in the order given: each is told apart from those before it.
TEST(ExcelNamesTest, RangeNamesBecomeNamesExcelTakesAndTellsApart) {
  ExcelNames names;
  const NameCase cases[] = {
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
      {"A01", "_A01"},  // Excel reads it as A1
      {"XFD01048576", "_XFD01048576"},
      {"A0", "_A0"},
      {"ABC1234567", "ABC1234567"},
      {"R1C1", "_R1C1"},
      {"R", "_R"},
      {"c", "_c"},
      {"RC", "_RC"},
      {"r2c", "_r2c"},
      {"C7", "_C7"},
      {"CR", "CR"},
      {"RCX", "RCX"},
      {"RATE", "RATE"},
      {"a.b", "a.b"},
      {"TRUE", "_TRUE"},
      {"false", "_false"},
      {"_xlnm.Print_Area", "_xlnm_Print_Area"},  // the prefix of Excel's own names
      {"AB_XLNM.X", "AB_XLNM_X"},
      // As the real files have them: a backslash only in front, no digit in front.
      {"0\\", "_0_"},
      {"A\\", "A_"},
      {"/XMMAIN~", "_XMMAIN_"},
      {"1CORN", "_1CORN"},
      {"R_", "R_"},
      {"\\", "_"},
      // Nobody typed these: what an uncleared record leaves.
      {"", std::nullopt},
      {"G!\xFF\x02P\x01\x01", std::nullopt},
      {"TAB\x7F", std::nullopt},
      // LICS: letters in UTF-8, each accent with its letter; a symbol is no letter.
      {"caf\xE9", "caf\xC3\xA9"},
      {"CAF\xC9", "CAF\xC3\x89_2"},
      {"\201ETAT", "\xC3\x89TAT"},    // an accent (81h) over a capital
      {"\221etat", "\xC3\xA9tat_2"},  // over a small letter (91h)
      {"\243COST", "_COST"},          // £
      {"X\x80Q", "X_"},               // a Q with a grave, which no character is
      {"\xE6gir", "\xC3\xA6gir"},     // æ
      // Code page 437 in release 1A files.
      {"\x82T\x82", "\xC3\xA9T\xC3\xA9", kRelease1},
      {"\340B", "\316\261B", kRelease1},  // α
      {"\xC4\xC4", "__", kRelease1},      // box drawing
      // The same name over and over.
      {"X", "X"},
      {"x", "x_2"},
      {"X", "X_3"},
      {"X_2", "X_2_2"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(names.add(c.name, c.version, true), c.excel) << c.name;
  }
}

TEST(ExcelNamesTest, WithoutLicsReleaseTwoNamesAreCodePage437) {
  ExcelNames names;
  EXPECT_EQ(names.add("caf\x82", kRelease2, false), "caf\xC3\xA9");
  EXPECT_EQ(names.add("caf\x82", kRelease2, true), "caf_")
      << "82h is an accent with nothing after it";
}

TEST(ExcelNamesTest, CellReferencesInEitherForm) {
  const struct {
    const char* name;
    bool cell;
  } cases[] = {
      {"A1", true},          {"a1", true},    {"IV8192", true}, {"XFD1048576", true},
      {"XFD1048577", false}, {"XFE1", false}, {"ZZZ1", false},  {"ABCD1", false},
      {"A", false},          {"A1B", false},  {"1A", false},    {"A00000000001", true},
      {"R", true},           {"C", true},     {"R1", true},     {"C99", true},
      {"RC", true},          {"R1C1", true},  {"rc12", true},   {"RR", false},
      {"R1R", false},        {"CR", false},   {"", false},      {"_A1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(readsAsExcelCell(c.name), c.cell) << c.name;
}

TEST(ExcelNamesTest, ANamesFormulaQuotesItsSheetAndAGoneRangeIsARefError) {
  EXPECT_EQ(excelNameFormula("SALES", SheetBounds{0, 3, 0, 1}), "='SALES'!$A$1:$B$4");
  EXPECT_EQ(excelNameFormula("Bob's", SheetBounds{5, 5, 27, 27}), "='Bob''s'!$AB$6");
  EXPECT_EQ(excelNameFormula("SALES", std::nullopt), "=#REF!");
}

}  // namespace
}  // namespace gridly
