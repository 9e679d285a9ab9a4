#include "format/cell_formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sheet/worksheet.h"

namespace gridly {
namespace {

// Format bytes: type in bits 4-6, digits in bits 0-3.
constexpr int kFixed2 = 0x02;
constexpr int kFixed15 = 0x0F;
constexpr int kScientific2 = 0x12;
constexpr int kCurrency2 = 0x22;
constexpr int kPercent2 = 0x32;
constexpr int kComma2 = 0x42;
constexpr int kComma9 = 0x49;
constexpr int kFixed9 = 0x09;
constexpr int kProtectedFixed2 = 0x82;
constexpr int kPlusMinus = 0x70;
constexpr int kGeneral = 0x71;
constexpr int kDayMonthYear = 0x72;
constexpr int kDayMonth = 0x73;
constexpr int kMonthYear = 0x74;
constexpr int kDefault = 0x7F;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Stands for whatever the cell showed before, where formatting leaves its text alone.
const std::string kOldText = "<old>";

struct NumberCase {
  int width;
  CellKind kind;
  int format;
  double value;
  std::string text;
};

struct LabelCase {
  int width;
  std::string label;  // prefix and text as the file holds it
  std::string text;
};

// A one-cell sheet at B3, so that absolute coordinates are exercised.
class CellFormatterTest : public ::testing::Test {
 protected:
  static constexpr int kRow = 2;
  static constexpr int kCol = 1;

  void SetUp() override {
    sheet_.sizeWorksheet({kRow, kRow, kCol, kCol});
    sheet_.labels.clearLabels();
  }

  std::string show(int width, const CellRecord& cell) {
    sheet_.setCell(kRow, kCol, cell);
    const std::optional<std::string> text = formatCell(sheet_, kRow, kCol, width);
    return "[" + text.value_or(kOldText) + "]";
  }

  void expectNumbers(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
      EXPECT_EQ(show(c.width, {c.kind, static_cast<int16_t>(c.format), c.value}),
                "[" + c.text + "]")
          << "width " << c.width << " format 0x" << std::hex << c.format << std::dec << " value "
          << c.value;
    }
  }

  void expectLabels(const std::vector<LabelCase>& cases) {
    for (const LabelCase& c : cases) {
      sheet_.labels.clearLabels();
      const int number = sheet_.labels.addLabel(c.label);
      EXPECT_EQ(show(c.width, {CellKind::Label, 0, static_cast<double>(number)}),
                "[" + c.text + "]")
          << "width " << c.width << " label [" << c.label << "]";
    }
  }

  Worksheet sheet_;
};

TEST_F(CellFormatterTest, FixedFormatsShowTheFixedForm) {
  const auto D = CellKind::Number;
  expectNumbers({
      {9, D, kFixed2, 1234.5, "  1234.50"},
      {9, D, kFixed2, -3, "    -3.00"},
      {9, D, kFixed2, -0.5, "    -0.50"},
      {9, D, kFixed2, 0.125, "     0.13"},
      {9, D, kFixed2, 1234567, "%1234567.00"},
      {9, CellKind::Integer, kFixed2, 42, "    42.00"},
      {9, D, kProtectedFixed2, 1234.5, "  1234.50"},
      // Scientific, currency and percent look exactly like fixed: no exponent, no sign,
      // no scaling by 100.
      {9, D, kScientific2, 0.125, "     0.13"},
      {9, D, kCurrency2, 0.125, "     0.13"},
      {9, D, kPercent2, 0.125, "     0.13"},
      {9, D, kPercent2, 1234.5, "  1234.50"},
      // The mask is cut to the width from the left: at 3 only the point and decimals stay,
      // at 9 with 15 places the point is gone and the number shows whole.
      {3, D, kFixed2, 0.5, ".50"},
      {9, D, kFixed15, 3.7, "        4"},
      {9, D, kFixed15, 1234.5, "     1235"},
  });
}

TEST_F(CellFormatterTest, CommaFormatGroupsAndBlanksALeadingComma) {
  const auto D = CellKind::Number;
  expectNumbers({
      {9, D, kComma2, 1234.5, " 1,234.50"},
      {9, D, kComma2, -1234.5, "-1,234.50"},
      {8, D, kComma2, 1234.5, "1,234.50"},
      {7, D, kComma2, 12.3, "  12.30"},
      {7, D, kComma2, 1234.5, " %1234.50"},
      // The blank that replaced the comma is no position.
      {11, D, kComma2, 1234567.891, " %1,234,567.89"},
      {12, D, kComma2, 1234567.891, "1,234,567.89"},
  });
}

TEST_F(CellFormatterTest, GeneralAndDefaultFormats) {
  expectNumbers({
      {9, CellKind::Integer, kGeneral, 42, "       42"},
      {9, CellKind::Number, kGeneral, 3.14159, "      3.1"},
      {9, CellKind::Number, kGeneral, 42, "     42.0"},
  });
  // Without a default format from the file there is no mask: the text stays.
  expectNumbers({{9, CellKind::Number, kDefault, 1234.5, kOldText}});
  sheet_.defaultMask = "############.##";  // two places
  expectNumbers({
      {9, CellKind::Number, kDefault, 1234.5, "  1234.50"},
      {4, CellKind::Number, kDefault, 1234.5, "%1234.50"},
  });
}

TEST_F(CellFormatterTest, FormatsThatShowNothingKeepTheText) {
  std::vector<NumberCase> cases = {
      {9, CellKind::Number, kPlusMinus, 3, kOldText},
      {9, CellKind::Number, 0x52, 3, kOldText},
      {9, CellKind::Number, 0x6F, 3, kOldText},
      // Width 0 gives an empty mask.
      {0, CellKind::Number, kFixed2, 3, kOldText},
      {0, CellKind::Integer, kGeneral, 3, kOldText},
  };
  for (int special = 5; special <= 14; ++special) {
    cases.push_back({9, CellKind::Number, 0x70 + special, 3, kOldText});
  }
  expectNumbers(cases);
}

TEST_F(CellFormatterTest, EmptyCellShowsNothing) {
  EXPECT_EQ(show(9, CellRecord{}), "[]");
}

TEST_F(CellFormatterTest, WideFieldsBeyondTheMaskLimitStillShowTheNumber) {
  // Fixed with 15 places at width 30: 14 integer positions, the point and 15 decimals.
  const auto D = CellKind::Number;
  expectNumbers({
      {30, D, kFixed15, 0.1, "             0.100000000000000"},
      {30, D, kFixed15, -2.5, "            -2.500000000000000"},
      {25, D, kFixed9, 1234.5, "           1234.500000000"},
      {25, D, kComma9, 1234567.5, "      1,234,567.500000000"},
      {30, D, kFixed15, kNaN, std::string(27, ' ') + "NaN"},
  });
}

TEST_F(CellFormatterTest, DateFormats) {
  const auto D = CellKind::Number;
  expectNumbers({
      {9, D, kDayMonthYear, 61, "01-Mar-1900"},
      {9, D, kDayMonth, 61, "01-Mar"},
      {9, D, kMonthYear, 61, "Mar-1900"},
      {9, D, kDayMonthYear, 60, "29-Feb-1900"},
      {9, D, kDayMonthYear, 36525, "31-Dec-1999"},
      {9, D, kMonthYear, 36526, "Jan-2000"},
      {9, D, kDayMonth, 36586, "01-Mar"},
      {9, D, kDayMonthYear, 0, "31-Dec-1899"},
      {9, D, kDayMonthYear, -5, "31-Dec-1899"},
      // Rounded to the nearest day, halves to the even one.
      {9, D, kDayMonthYear, 60.5, "29-Feb-1900"},
      {9, D, kDayMonthYear, 61.5, "02-Mar-1900"},
      {9, D, kDayMonthYear, 61.4, "01-Mar-1900"},
      {9, CellKind::Integer, kDayMonthYear, 1462, "01-Jan-1904"},
      // A date shows whole, whatever the width, even 0.
      {0, D, kDayMonthYear, 61, "01-Mar-1900"},
      {3, D, kMonthYear, 61, "Mar-1900"},
  });
}

TEST_F(CellFormatterTest, ValuesThatAreNoShowableDay) {
  const auto D = CellKind::Number;
  const double lastDay = 11274306;  // 31 December 32767
  expectNumbers({
      {9, D, kDayMonthYear, lastDay, "31-Dec-32767"},
      {9, D, kDayMonthYear, lastDay + 1, "*********"},
      {5, D, kMonthYear, 2147483647.0, "*****"},
      {9, D, kDayMonthYear, 2147483648.0, "*********"},
      {9, D, kDayMonth, -2147483649.0, "*********"},
      {9, D, kDayMonthYear, 1e300, "*********"},
      {0, D, kDayMonthYear, 1e300, ""},
  });
}

TEST_F(CellFormatterTest, NonFiniteValuesShowTheirWordInEveryFormat) {
  const auto D = CellKind::Number;
  sheet_.defaultMask = "############.##";
  expectNumbers({
      {9, D, kFixed2, kNaN, "      NaN"},
      {9, D, kFixed2, kInf, "      ERR"},
      {9, D, kComma2, -kInf, "       NA"},
      {7, D, kComma2, kNaN, "    NaN"},
      {9, D, kGeneral, kNaN, "      NaN"},
      {9, D, kDefault, kInf, "      ERR"},
      {2, D, kFixed2, kNaN, "%NaN"},
      {9, D, kDayMonthYear, kNaN, "      NaN"},
      {9, D, kDayMonth, kInf, "      ERR"},
      {9, D, kMonthYear, -kInf, "       NA"},
      {2, D, kDayMonthYear, kNaN, "NaN"},
      {9, D, kPlusMinus, kNaN, kOldText},
      // ERR and NA in the other formats that show numbers, and where they do not fit.
      {9, D, kScientific2, kInf, "      ERR"},
      {9, D, kCurrency2, -kInf, "       NA"},
      {9, D, kPercent2, kInf, "      ERR"},
      {9, D, kDayMonthYear, -kInf, "       NA"},
      {2, D, kFixed2, kInf, "%ERR"},
      {2, D, kFixed2, -kInf, "NA"},
      {1, D, kGeneral, -kInf, "%NA"},
      {2, D, kDayMonth, kInf, "ERR"},
      {9, D, kPlusMinus, -kInf, kOldText},
  });
}

TEST_F(CellFormatterTest, LabelsAlignByTheirPrefix) {
  expectLabels({
      {9, "'Total", "Total"},
      {3, "'a long label text", "a long label text"},
      {9, "\"Total", "    Total"},
      {9, "\"abcdefghijk", "cdefghijk"},
      {0, "\"Total", ""},
      {205, "\"ab", std::string(203, ' ') + "ab"},
      {9, "|Total", kOldText},
      {9, "", kOldText},
  });
}

TEST_F(CellFormatterTest, CentredLabelsRoundTheirBlanksHalfToEven) {
  expectLabels({
      {8, "^Tax", "  Tax   "},
      {9, "^abcd", "  abcd   "},
      {9, "^abcdef", "  abcdef "},
      {9, "^abc", "   abc   "},
      {9, "^abcdefghi", "abcdefghi"},
      // One character longer than the column: the first w characters.
      {9, "^abcdefghij", "abcdefghi"},
      // Two or more longer: the middle w characters, the odd one lost at the front.
      {9, "^abcdefghijk", "bcdefghij"},
      {9, "^abcdefghijkl", "cdefghijk"},
      {2, "^abcdefghijkl", "fg"},
      {0, "^abc", ""},
      {4, "^", "    "},
      {210, "^ab", std::string(104, ' ') + "ab" + std::string(104, ' ')},
  });
}

TEST_F(CellFormatterTest, RepeatingLabelsFillTheColumn) {
  expectLabels({
      {9, "\\-", "---------"},
      {9, "\\=-", "=-=-=-=-="},
      {4, "\\abcdef", "abcd"},
      {0, "\\-", ""},
      // Nothing to repeat: nothing shows.
      {9, "\\", ""},
  });
}

TEST_F(CellFormatterTest, LabelNumberIsRoundedHalfToEven) {
  sheet_.labels.addLabel("'first");
  sheet_.labels.addLabel("'second");
  sheet_.labels.addLabel("'third");
  EXPECT_EQ(show(9, {CellKind::Label, 0, 2.5}), "[second]");
  EXPECT_EQ(show(9, {CellKind::Label, 0, 1.5}), "[second]");
  EXPECT_EQ(show(9, {CellKind::Label, 0, 3.4}), "[third]");
  // No such label: nothing to show, the text stays.
  EXPECT_EQ(show(9, {CellKind::Label, 0, 4}), "[" + kOldText + "]");
  EXPECT_EQ(show(9, {CellKind::Label, 0, kNaN}), "[" + kOldText + "]");
  EXPECT_EQ(show(9, {CellKind::Label, 0, 1e300}), "[" + kOldText + "]");
}

TEST_F(CellFormatterTest, NarrowingAColumnToZeroKeepsTheTextOfWidthOne) {
  sheet_.setCell(kRow, kCol, {CellKind::Number, kFixed2, 7});
  sheet_.column(kCol)->setWidth(1);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "7");
  sheet_.column(kCol)->setWidth(0);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "7");
  sheet_.column(kCol)->setWidth(9);
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "     7.00");
}

TEST_F(CellFormatterTest, CellsOutsideTheSheetShowNothing) {
  sheet_.setCell(kRow, kCol, {CellKind::Number, kFixed2, 7});
  EXPECT_EQ(cellText(sheet_, kRow + 1, kCol), "");
  EXPECT_EQ(cellText(sheet_, -1, -1), "");
  EXPECT_EQ(cellText(sheet_, kRow, kCol), "    7.00");
}

}  // namespace
}  // namespace gridly
