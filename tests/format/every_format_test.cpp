// The formats a sheet shows only when it shows every format (with /ALL): scientific,
// currency, percent, the +/- bar, text, hidden, the times and the international dates and
// times, at width 9 unless a case says otherwise, and their edges. The same cells in the
// classic set show as they always did.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "sheet/record_decoder.h"
#include "sheet/worksheet.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr int kScientific0 = 0x10;
constexpr int kScientific2 = 0x12;
constexpr int kScientific15 = 0x1F;
constexpr int kCurrency0 = 0x20;
constexpr int kCurrency2 = 0x22;
constexpr int kCurrency15 = 0x2F;
constexpr int kPercent0 = 0x30;
constexpr int kPercent2 = 0x32;
constexpr int kPercent15 = 0x3F;
constexpr int kPlusMinus = 0x70;
constexpr int kText = 0x75;
constexpr int kHidden = 0x76;
constexpr int kTime = 0x77;
constexpr int kShortTime = 0x78;
constexpr int kIntlDate = 0x79;
constexpr int kShortIntlDate = 0x7A;
constexpr int kIntlTime = 0x7B;
constexpr int kShortIntlTime = 0x7C;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");
// Just below 1: the last second of the day and a hair more, which rounds to the next day.
constexpr double kLastSecond = 86399.0 / 86400;
constexpr double kAlmostOne = 1 - 1e-9;

struct Case {
  int width;
  int format;
  double value;
  const char* text;  // what the cell shows, between the brackets
};

// One cell, B3 of a sheet kept whole that shows every format, as the program has it with
// /ALL; `kind` Number unless a case needs an integer cell.
class EveryFormatTest : public ::testing::Test {
 protected:
  static constexpr int kRow = 2;
  static constexpr int kCol = 1;

  void SetUp() override {
    sheet_.sizeWholeSheet({0, 10, 0, 5});
    sheet_.labels.clearLabels(LabelTable::kWholeSheetCapacity);
    sheet_.everyFormat = true;
    sheet_.version = 0x0406;
  }

  std::string show(int width, const CellRecord& cell) {
    sheet_.setCell(kRow, kCol, cell);
    sheet_.column(kCol)->setWidth(width);
    return "[" + cellText(sheet_, kRow, kCol) + "]";
  }

  void expectShown(const std::vector<Case>& cases, CellKind kind = CellKind::Number) {
    for (const Case& c : cases) {
      EXPECT_EQ(show(c.width, {kind, static_cast<int16_t>(c.format), c.value}),
                std::string("[") + c.text + "]")
          << "width " << c.width << " format 0x" << std::hex << c.format << std::dec << " value "
          << c.value;
    }
  }

  Worksheet sheet_;
};

TEST_F(EveryFormatTest, TheTableOfFormats) {
  expectShown({
      {9, kScientific2, 1234.5, " 1.23E+03"},
      {9, kScientific2, -0.000123, "-1.23E-04"},
      {9, kScientific2, 0, " 0.00E+00"},
      {9, kCurrency2, 12.5, "   $12.50"},
      {9, kCurrency2, -12.5, "  -$12.50"},
      {9, kCurrency2, 1234.5, "$1,234.50"},
      {9, kPercent2, 0.125, "   12.50%"},
      {9, kPercent2, -0.5, "  -50.00%"},
      {9, kPercent0, 0.5, "      50%"},
      {9, kPlusMinus, 3, "+++      "},
      {9, kPlusMinus, -2, "--       "},
      {9, kPlusMinus, 0.4, ".        "},
      {9, kHidden, 1234.5, ""},
      {9, kTime, 0.5625, "01:30:00 PM"},
      {9, kShortTime, 0.5625, "01:30 PM"},
      {9, kIntlDate, 31485, "03/14/1986"},
      {9, kShortIntlDate, 31485, "03/14"},
      {9, kIntlTime, 0.5625, "13:30:00"},
      {9, kShortIntlTime, 0.5625, "13:30"},
  });
}

TEST_F(EveryFormatTest, ScientificEdges) {
  expectShown({
      // 0 places, and 15, which at width 9 leave no room for the point (as fixed's mask
      // does) and at 25 show every place.
      {9, kScientific0, 1234.5, "    1E+03"},
      {9, kScientific15, 1234.5, "    1E+03"},
      {25, kScientific15, 1234.5, "    1.234500000000000E+03"},
      // In a wide column the number stands where a fixed one would: in the 18 places of
      // the fixed mask [###############.##].
      {30, kScientific2, 1234.5, "          1.23E+03"},
      {9, kScientific2, -0.0, " 0.00E+00"},
      {9, kScientific2, 9.999, " 1.00E+01"},
      {9, kScientific2, 0.995, " 9.95E-01"},
      {9, kScientific2, 1e300, "1.00E+300"},
      {9, kScientific2, 1e-300, "1.00E-300"},
      // Too wide for the column: "%" and the whole text, as fixed overflows.
      {9, kScientific2, -1e300, "%-1.00E+300"},
      {8, kScientific2, -0.000123, "%-1.23E-04"},
      {1, kScientific2, 5, "%5E+00"},
  });
}

TEST_F(EveryFormatTest, CurrencyEdges) {
  expectShown({
      {9, kCurrency0, 0.5, "       $1"},
      // The comma mask cut to 8 begins with a comma, which becomes a blank there as in the
      // comma format, and stays in front of the overflow.
      {9, kCurrency0, -1234567, " %-$1,234,567"},
      {9, kCurrency2, 0, "    $0.00"},
      {9, kCurrency2, -0.0, "    $0.00"},
      {9, kCurrency2, -0.001, "   -$0.00"},
      {9, kCurrency2, 0.125, "    $0.13"},
      // 15 places at width 9: the digits' mask is all decimals without the point.
      {9, kCurrency15, 1234.5, "    $1235"},
      {9, kCurrency2, 12345.5, "%$12,345.50"},
      {9, kCurrency2, -1234.5, "%-$1,234.50"},
      // Far too wide: the fixed format's exponential form, the sign before its digits.
      {9, kCurrency2, 1e20, "% $1000.00D+17"},
      {4, kCurrency2, 0.5, "$.50"},
      // The comma mask's 18 places and the "$", as a comma number stands in a wide column.
      {30, kCurrency2, 1234.5, "          $1,234.50"},
      {2, kCurrency2, 5, "$5"},
      {1, kCurrency2, 5, "%$5"},
  });
}

TEST_F(EveryFormatTest, PercentEdges) {
  expectShown({
      {9, kPercent2, 0, "    0.00%"},
      {9, kPercent2, -0.0, "    0.00%"},
      // Scaled in decimal: 0.01005 is 1.005 percent, which rounds up as 1.005 does.
      {9, kPercent2, 0.01005, "    1.01%"},
      {9, kPercent0, 0.005, "       1%"},
      {9, kPercent15, 0.125, "      13%"},
      {9, kPercent2, 123456, "%12345600.00%"},
      {1, kPercent0, 0, "%0%"},
  });
}

TEST_F(EveryFormatTest, PlusMinusEdges) {
  expectShown({
      {9, kPlusMinus, 0, ".        "},
      {9, kPlusMinus, -0.0, ".        "},
      {9, kPlusMinus, -0.9, ".        "},
      {9, kPlusMinus, 2.9, "++       "},
      {9, kPlusMinus, 9, "+++++++++"},
      {9, kPlusMinus, 10, "%++++++++"},
      {9, kPlusMinus, -1e300, "%--------"},
      {3, kPlusMinus, 1, "+  "},
  });
}

TEST_F(EveryFormatTest, TimeAndDateEdges) {
  expectShown({
      {9, kTime, 0, "12:00:00 AM"},
      {9, kTime, 0.5, "12:00:00 PM"},
      {9, kTime, kLastSecond, "11:59:59 PM"},
      {9, kTime, kAlmostOne, "12:00:00 AM"},
      {9, kShortTime, 0.5 + 59.6 / 86400, "12:01 PM"},
      {9, kTime, 36526.75, "06:00:00 PM"},
      {9, kTime, -0.25, "06:00:00 PM"},
      {9, kTime, 1e300, "12:00:00 AM"},
      {9, kIntlTime, 0, "00:00:00"},
      {9, kIntlTime, kLastSecond, "23:59:59"},
      {9, kIntlTime, kAlmostOne, "00:00:00"},
      {9, kShortIntlTime, 0.999, "23:58"},
      {9, kIntlDate, 1, "01/01/1900"},
      {9, kIntlDate, 59, "02/28/1900"},
      {9, kIntlDate, 60, "02/29/1900"},
      {9, kIntlDate, 61, "03/01/1900"},
      {9, kIntlDate, 0, "12/31/1899"},
      {9, kIntlDate, 60.5, "02/29/1900"},
      {9, kShortIntlDate, 61.5, "03/02"},
      {9, kIntlDate, 1e300, "*********"},
      // Whole however narrow, even at width 0.
      {0, kIntlDate, 31485, "03/14/1986"},
      {3, kShortIntlTime, 0.5625, "13:30"},
  });
}

TEST_F(EveryFormatTest, ErrorValuesShowTheirWordInEveryNewFormat) {
  expectShown({
      {9, kScientific2, kInf, "      ERR"},
      {9, kCurrency2, -kInf, "       NA"},
      {9, kPercent2, kNaN, "      NaN"},
      {9, kPlusMinus, kInf, "      ERR"},
      {9, kTime, -kInf, "       NA"},
      {9, kIntlDate, kInf, "      ERR"},
      {9, kShortIntlTime, kNaN, "      NaN"},
      {2, kCurrency2, kInf, "%ERR"},
      {9, kHidden, kInf, ""},
  });
}

TEST_F(EveryFormatTest, TextFormatShowsAFormulaAndANumberAsGeneral) {
  expectShown({{9, kText, 3.14159, "      3.1"}});
  expectShown({{9, kText, 42, "       42"}}, CellKind::Integer);
  // A formula in the text format shows its formula, left-aligned however long.
  const std::string code = FormulaCode()
                               .cell(FormulaCode::relative(-1), FormulaCode::relative(0))
                               .integer(2)
                               .op(0x0B)
                               .end()
                               .bytes();
  sheet_.setCell(kRow, kCol, {CellKind::Number, kText, 84});
  sheet_.setFormula(kRow, kCol, code);
  sheet_.column(kCol)->setWidth(4);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "+A3*2");
  // The same formula in another format shows its result.
  sheet_.setCell(kRow, kCol, {CellKind::Number, 0x01, 84});
  sheet_.setFormula(kRow, kCol, code);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "84.0");
}

TEST_F(EveryFormatTest, HiddenFormatHidesLabelsToo) {
  const int number = sheet_.labels.addLabel("'Secret");
  EXPECT_EQ(show(9, {CellKind::Label, kHidden | 0x80, static_cast<double>(number)}), "[]");
  EXPECT_EQ(show(9, {CellKind::Label, kText | 0x80, static_cast<double>(number)}), "[Secret]");
}

TEST_F(EveryFormatTest, ANarrowedColumnKeepsWhatItShowed) {
  sheet_.setCell(kRow, kCol, {CellKind::Number, kCurrency2, 7});
  sheet_.column(kCol)->setWidth(2);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "$7");
  sheet_.column(kCol)->setWidth(0);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "$7");
}

// A cell in the default format shows as the sheet's default format (WINDOW1's byte) shows
// it: general where the file gives no default, or gives the default format itself. The
// classic set keeps showing it through the mask of the default's places.
TEST_F(EveryFormatTest, DefaultFormatCellsShowInTheSheetsDefaultFormat) {
  constexpr int kNoDefault = -1;
  constexpr CellKind kInteger = CellKind::Integer;
  constexpr CellKind kNumber = CellKind::Number;
  struct DefaultCase {
    int sheetDefault;
    CellKind kind;
    double value;
    const char* every;    // with every format
    const char* classic;  // by default
  };
  const DefaultCase cases[] = {
      // General: whole numbers as such, other numbers with one place, as general does.
      {0x71, kInteger, 70, "       70", "     70.0"},
      {0x71, kNumber, 3.14159, "      3.1", "      3.1"},
      {0xF1, kInteger, 70, "       70", "     70.0"},
      // No default, or the default format as its own default: general.
      {kNoDefault, kInteger, 70, "       70", ""},
      {kNoDefault, kNumber, 295.077, "    295.1", ""},
      {0x7F, kNumber, 295.077, "    295.1", "      295"},
      {0x7F, kInteger, 6001, "     6001", "     6001"},
      {0x02, kNumber, 1234.5, "  1234.50", "  1234.50"},
      {0x42, kNumber, 1234.5, " 1,234.50", "  1234.50"},
      {0x40, kInteger, 1234, "    1,234", "     1234"},
      {0x22, kNumber, -12.5, "  -$12.50", "   -12.50"},
      {0x32, kNumber, 0.125, "   12.50%", "     0.13"},
      {0x12, kNumber, 1234.5, " 1.23E+03", "  1234.50"},
      {0x72, kNumber, 61, "01-Mar-1900", "    61.00"},
      {0x74, kNumber, 61, "Mar-1900", "  61.0000"},
      {0x79, kNumber, 31485, "03/14/1986", "    31485"},
      {0x77, kNumber, 0.5625, "01:30:00 PM", "0.5625000"},
      {0x7B, kNumber, 0.5625, "13:30:00", "        1"},
      {0x70, kNumber, 3, "+++      ", "        3"},
      {0x76, kNumber, 42, "", "42.000000"},
      {0x75, kNumber, 3.14159, "      3.1", "  3.14159"},
      {0x50, kNumber, 7, "", "        7"},
  };
  for (const bool everyFormat : {true, false}) {
    sheet_.everyFormat = everyFormat;
    for (const DefaultCase& c : cases) {
      sheet_.defaultFormat = c.sheetDefault;
      sheet_.defaultMask = c.sheetDefault < 0 ? "" : defaultMaskFor(c.sheetDefault & 15);
      EXPECT_EQ(show(9, {c.kind, 0xFF, c.value}),
                std::string("[") + (everyFormat ? c.every : c.classic) + "]")
          << (everyFormat ? "every format" : "by default") << ", sheet default 0x" << std::hex
          << c.sheetDefault << std::dec << ", value " << c.value;
    }
  }
}

TEST_F(EveryFormatTest, DefaultFormatLabelsAndFormulasFollowTheDefault) {
  const int number = sheet_.labels.addLabel("'Secret");
  sheet_.defaultFormat = 0x76;
  EXPECT_EQ(show(9, {CellKind::Label, 0x7F, static_cast<double>(number)}), "[]");
  sheet_.defaultFormat = 0x75;
  EXPECT_EQ(show(9, {CellKind::Label, 0x7F, static_cast<double>(number)}), "[Secret]");
  // A formula in the default format of a sheet whose default is text shows its formula.
  sheet_.setCell(kRow, kCol, {CellKind::Number, 0xFF, 84});
  sheet_.setFormula(kRow, kCol, FormulaCode().cell(0, 0).end().bytes());
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "+$A$1");
  sheet_.defaultFormat = 0x71;
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "     84.0");
}

// Without every format the same cells show as the classic set shows them: the fixed form,
// or nothing.
TEST_F(EveryFormatTest, TheClassicSetIsUnchanged) {
  sheet_.everyFormat = false;
  expectShown({
      {9, kScientific2, 1234.5, "  1234.50"},
      {9, kCurrency2, -12.5, "   -12.50"},
      {9, kPercent2, 0.125, "     0.13"},
      {9, kPlusMinus, 3, ""},
      {9, kText, 3.14159, ""},
      {9, kTime, 0.5625, ""},
      {9, kIntlDate, 31485, ""},
      {9, kIntlTime, 0.5625, ""},
  });
  const int number = sheet_.labels.addLabel("'Secret");
  EXPECT_EQ(show(9, {CellKind::Label, kHidden, static_cast<double>(number)}), "[Secret]");
}

}  // namespace
}  // namespace gridly
