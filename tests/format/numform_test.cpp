#include "format/numform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gridly {
namespace {

struct MaskCase {
  std::string mask;
  double value;
  std::string text;
};

void expectTexts(const std::vector<MaskCase>& cases) {
  for (const MaskCase& c : cases) {
    EXPECT_EQ("[" + NUMFORM(c.mask, c.value) + "]", "[" + c.text + "]")
        << "mask [" << c.mask << "] value " << c.value;
  }
}

TEST(NumformTest, FixedFieldsFillRightAligned) {
  expectTexts({
      {"######.##", 1234.5, "  1234.50"},
      {"######.##", -3, "    -3.00"},
      {"######.##", 0, "     0.00"},
      {"######.##", -0.5, "    -0.50"},
      {"######.##", 0.125, "     0.13"},
      {"######.##", 999999.996, "%1000000.00"},
      {"#######.#", 3.14159, "      3.1"},
      {"#########", -32768, "   -32768"},
      {".##", 0.5, ".50"},
      {"##.##", 0.5, " 0.50"},
      {"#", 7, "7"},
      {"#", 0, "0"},
      {"#", 12, "%12"},
      {"#", -3, "%-3"},
      {"######.##", 1234567, "%1234567.00"},
      {".##", -0.5, "%-.50"},
      {"##.", 12, "12."},
      {"", 0, ""},
      {"", 7, "%7"},
  });
}

TEST(NumformTest, ValueRoundingToZeroKeepsItsMinusSign) {
  expectTexts({
      {"######.##", -0.001, "    -0.00"},
      {"####", -0.4, "  -0"},
      {"####", -0.0, "   0"},
  });
}

TEST(NumformTest, GroupingPutsACommaBeforeEveryThreeDigits) {
  expectTexts({
      {"##,###.##", 1234.5, " 1,234.50"},
      {"##,###.##", -1234.5, "-1,234.50"},
      {"#,###.##", 1234567.891, "%1,234,567.89"},
      {"###,###", 100000, "100,000"},
      {"###,###", -100000, "%-100,000"},
      {"###,###", 999, "    999"},
      {"###,###", 0.4, "      0"},
      {"#,######", 1234567, "%1,234,567"},
  });
}

TEST(NumformTest, LiteralsStandAroundTheField) {
  expectTexts({
      {" ###.##", 12.3, "  12.30"},
      {" ###.##", 1234.5, " %1234.50"},
      {"##.#x", 1.25, " 1.3x"},
      {"##.#x", 123.4, "%123.4x"},
      {"$##", 5, "$ 5"},
  });
}

TEST(NumformTest, ExponentialFormForNumbersFarTooLong) {
  expectTexts({
      {"######.##", 12345678901, "% 12345.68D+06"},
      {"##", 1234567, "% 1D+06"},
      {"##", -1234567, "%-1D+06"},
      {".##", 12345, "%.12D+05"},
      // Rounding to one digit carries into a new power of ten.
      {"##", 9999999, "% 1D+07"},
      // No room for a mantissa digit beside the sign: one digit all the same, and the
      // missing room is marked by a second "%".
      {"#", 123456, "%1D+05"},
      {"#", -1234567, "%%-1D+06"},
      // Five over is the first to switch: four over still shows the digits.
      {"#", 12345, "%12345"},
      {"######.##", 1e15, "% 10000.00D+11"},
      {"#######", 1e105, "% 100000D+%0"},
      {"######.##", 1e300, "% 10000.00D+%6"},
  });
}

TEST(NumformTest, RoundsHalfUpOnTheShortestDecimalForm) {
  // The digits rounded are those that read back as the same double, i.e. the number as
  // typed: 2.675 and 1.005 lie just below their half-way points in binary, yet round up.
  expectTexts({
      {"####.##", 2.675, "   2.68"},
      {"####.##", -2.675, "  -2.68"},
      {"####.##", 1.005, "   1.01"},
      {"####.##", 0.125, "   0.13"},
      {"####.##", 0.124999, "   0.12"},
      {"####", 2.5, "   3"},
      {"####", -2.5, "  -3"},
      {"####", 0.5, "   1"},
      {"####", 0.49, "   0"},
      {"###.##", 9.995, " 10.00"},
      {"###.##", 99.995, "100.00"},
      {"###.##", 999.995, "%1000.00"},
      {"#.#", 0.05, "0.1"},
      // Decimals beyond the shortest form are zeros, not binary noise.
      {".####################", 0.1, ".10000000000000000000"},
      {".#################", 0.1 + 0.2, ".30000000000000004"},
      {"########################", 1e23, "100000000000000000000000"},
  });
}

TEST(NumformTest, ExtremeDoublesKeepTheirDigits) {
  const double largest = std::numeric_limits<double>::max();
  const double smallestNormal = std::numeric_limits<double>::min();
  const double smallestSubnormal = std::numeric_limits<double>::denorm_min();
  expectTexts({
      {"################.##", 1e15, "1000000000000000.00"},
      {"################.##", 999999999999999.9, " 999999999999999.90"},
      {"######.##", largest, "% 17976.93D+%4"},
      {"######.##", -largest, "% -1797.69D+%5"},
      {"######.##", smallestNormal, "     0.00"},
      {"######.##", -smallestNormal, "    -0.00"},
      {"######.##", smallestSubnormal, "     0.00"},
      {".#######################", smallestSubnormal, ".00000000000000000000000"},
      {"################", 9007199254740993.0, "9007199254740992"},
  });
}

TEST(NumformTest, NonFiniteValuesShowTheirWord) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  expectTexts({
      {"######.##", nan, "      NaN"},
      {"######.##", -nan, "      NaN"},
      {"######.##", std::nan("42"), "      NaN"},
      {"######.##", inf, "      ERR"},
      {"######.##", -inf, "       NA"},
      {"###", inf, "ERR"},
      {" ###.##", nan, "    NaN"},
      {"#", nan, "%NaN"},
      {".##", -inf, " NA"},
      {"##", inf, "%ERR"},
      {"#", -inf, "%NA"},
      {"##", -inf, "NA"},
      {"##,###.##", inf, "      ERR"},
  });
}

TEST(NumformTest, FieldsOf25PositionsOrMoreAreRejected) {
  const std::string longest = "###############.########";  // 15 + 1 + 8 positions
  const std::string tooLong = "################.########";
  EXPECT_TRUE(isValidMask(longest));
  EXPECT_FALSE(isValidMask(tooLong));
  EXPECT_FALSE(isValidMask(std::string(25, '#')));
  EXPECT_TRUE(isValidMask(" " + longest));  // a literal is no position
  expectTexts({
      {longest, 1.5, "              1.50000000"},
      {tooLong, 1.5, std::string(25, '*')},
      {" " + tooLong, 1.5, std::string(26, '*')},
      {std::string(25, '#'), std::nan(""), std::string(25, '*')},
  });
}

TEST(FormatThroughMaskTest, HasNoLimitOnTheField) {
  EXPECT_EQ(formatThroughMask("################.########", 1.5), "               1.50000000");
  EXPECT_EQ(formatThroughMask("######.##", -3), NUMFORM("######.##", -3));
}

TEST(FormatThroughMaskTest, MoreThan64DigitsGoExponential) {
  const std::string seventy(70, '#');
  // 64 digits still fit as they are.
  EXPECT_EQ(formatThroughMask(seventy, 1e63), std::string(6, ' ') + "1" + std::string(63, '0'));
  // 65 digits: exponential, with a mantissa of 69 digits and so a negative exponent.
  EXPECT_EQ(formatThroughMask(seventy, 1e64), "% 1" + std::string(68, '0') + "D-04");
  EXPECT_EQ(formatThroughMask(seventy + ".####", 1e64), "% 1" + std::string(68, '0') + ".0000D-04");
  // 61 integer digits and 4 decimals make 65 digits.
  EXPECT_EQ(formatThroughMask(seventy + ".####", 1e60), "% 1" + std::string(68, '0') + ".0000D-08");
  EXPECT_EQ(formatThroughMask(std::string(400, '#'), 1e200),
            "% 1" + std::string(398, '0') + "D-%8");
}

}  // namespace
}  // namespace gridly
