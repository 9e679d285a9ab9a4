#include "format/digit_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "format/cell_formatter.h"
#include "format/picture_mask.h"
#include "sheet/worksheet.h"

namespace gridly {
namespace {

TEST(DigitRunsTest, TheLongestRunOfDigits) {
  EXPECT_EQ(longestDigitRun(""), 0);
  EXPECT_EQ(longestDigitRun("Total"), 0);
  EXPECT_EQ(longestDigitRun("Invoice 1234"), 4);
  EXPECT_EQ(longestDigitRun("1,234,567.891"), 3);
  EXPECT_EQ(longestDigitRun("12-Mar-1993"), 4);
  EXPECT_EQ(longestDigitRun("99999999"), 8);
}

struct BoundCase {
  const char* mask;
  double value;
  std::optional<int> bound;
};

TEST(DigitRunsTest, ABoundFromTheNumbersSizeAndItsMask) {
  const BoundCase cases[] = {
      {"######.##", 1234.5, 4},
      {"######.##", 1234567.891, 7},       // "%1234567.89": one position over, still plain
      {"######.##", -0.5, 2},              // "-0.50": the decimals
      {"###,###,###,###", 1234567, 3},     // groups of three
      {"###,###,###,###.##", 1234567, 3},  // and two decimals
      {"##", 123456, 6},                   // four positions over: "%123456"
      {"##", 1234567, 2},                  // more: the exponent form "%1D+06"
      {"#########", 123456789012.0, 12},   // four positions over: "%123456789012"
      {"#########", 12345678901234.0, 9},  // more: the exponent form's mantissa
      {".##", 0.5, 2},
      {"###############.#", 42, 2},
      {"###############", 0, 1},
      // nothing known: a carry to the next power of ten may come, an error value, a
      // number too large, digits among the literals
      {"####", 99.49, 2},
      {"####", 99.5, std::nullopt},
      {"####", 0.5, std::nullopt},
      {"####.##", 9.996, std::nullopt},
      {"#####", std::numeric_limits<double>::infinity(), std::nullopt},
      {"#####", std::nan(""), std::nullopt},
      {"#####", 1e21, std::nullopt},
      {"1####", 5, std::nullopt},
  };
  for (const BoundCase& c : cases) {
    const std::optional<int> bound = digitRunBound(parsePictureMask(c.mask), c.value);
    EXPECT_EQ(bound, c.bound) << c.mask << " " << c.value;
  }
}

// The bound must hold for every text the formatter makes: every number format, at every
// width, for numbers at the edges of their digits.
TEST(DigitRunsTest, NoTextHoldsMoreDigitsInARowThanItsBound) {
  const double values[] = {
      0,        -0.0,      0.004,      0.005,          0.5,        0.9949,   0.995,
      1,        9.5,       9.95,       9.999,          10,         99.5,     99.994,
      999.5,    1234.5678, -1234.5678, 99999.995,      123456.7,   999999.5, 1e6,
      12345678, -12345678, 99999999.5, 123456789012.5, 1e15 - 0.5, 1e15,     4.5e15,
      1e20,     9.99e20,   1e-10,      36525,          2e9,        -3.25e12};
  int bounded = 0;
  // The classic formats, and every format as /ALL shows them, where a cell in the default
  // format takes the sheet's: none, fixed with 2 places, general, scientific, a day.
  const std::pair<bool, int> modes[] = {{false, -1},  {true, -1},   {true, 0x02},
                                        {true, 0x71}, {true, 0x12}, {true, 0x72}};
  for (const auto& [everyFormat, defaultFormat] : modes) {
    Worksheet sheet;
    sheet.sizeWholeSheet({0, 0, 0, 0});
    sheet.defaultMask = "############.##";
    sheet.everyFormat = everyFormat;
    sheet.defaultFormat = defaultFormat;
    for (int width = 1; width <= 40; ++width) {
      sheet.column(0)->setWidth(width);
      for (int format = 0; format < 256; ++format) {
        for (CellKind kind : {CellKind::Number, CellKind::Integer}) {
          for (double value : values) {
            const CellRecord cell{kind, static_cast<int16_t>(format), value};
            const std::string mask = numberMask(sheet, cell, width);
            if (mask.empty()) continue;
            const std::optional<int> bound = digitRunBound(parsePictureMask(mask), value);
            if (!bound) continue;
            ++bounded;
            sheet.setCell(0, 0, cell);
            const std::string text = cellText(sheet, 0, 0);
            ASSERT_LE(longestDigitRun(text), *bound)
                << (everyFormat ? "every format (default " + std::to_string(defaultFormat) + "), "
                                : "")
                << "format " << format << ", width " << width << ", value " << value << ": ["
                << text << "] through [" << mask << "]";
          }
        }
      }
    }
  }
  EXPECT_GT(bounded, 200000);  // the bound is known for nearly every case
}

}  // namespace
}  // namespace gridly
