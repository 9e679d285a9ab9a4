#include "format/decimal_digits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gridly {
namespace {

TEST(ShortestDigitsTest, DigitsAndPointOfEveryScale) {
  struct Case {
    double value;
    const char* digits;
    int pointPos;
  };
  const Case cases[] = {
      {0, "", 0},
      {2.675, "2675", 1},
      {-2.675, "2675", 1},
      {0.1, "1", 0},
      {0.001, "1", -2},
      {1e15, "1", 16},
      {1234.5, "12345", 4},
      {std::numeric_limits<double>::max(), "17976931348623157", 309},
      {std::numeric_limits<double>::min(), "22250738585072014", -307},
      {std::numeric_limits<double>::denorm_min(), "5", -323},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = shortestDigits(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    if (d.digits.empty()) continue;
    EXPECT_EQ(d.pointPos, c.pointPos) << c.value;
  }
}

// Whole numbers below 10^15 are their own digits, however they were stored; the first
// whole number past them takes the general way.
TEST(ShortestDigitsTest, WholeNumbersAreTheirOwnDigits) {
  struct Case {
    double value;
    const char* digits;
    int pointPos;
  };
  const Case cases[] = {
      {7, "7", 1},
      {-42, "42", 2},
      {1200, "12", 4},
      {100000, "1", 6},
      {-32768, "32768", 5},
      {1e14, "1", 15},
      {999999999999999, "999999999999999", 15},
      {1e15 + 2, "1000000000000002", 16},
      {9007199254740993.0, "9007199254740992", 16},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = shortestDigits(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.pointPos, c.pointPos) << c.value;
  }
  // Every scale: the digits and their point read back as the same whole number.
  for (double value = 1; value < 1e15; value = value * 7 + 3) {
    const DecimalDigits d = shortestDigits(value);
    ASSERT_FALSE(d.digits.empty());
    ASSERT_NE(d.digits.back(), '0') << value;
    const std::string text =
        d.digits + "e" + std::to_string(d.pointPos - static_cast<int>(d.digits.size()));
    EXPECT_EQ(std::stod(text), value) << text;
  }
}

TEST(RoundToPlacesTest, HalfUpWithCarries) {
  struct Case {
    DecimalDigits number;
    int places;
    const char* integer;
    const char* fraction;
  };
  const Case cases[] = {
      {{"12345", 4}, 0, "1235", ""}, {{"999999996", 6}, 2, "1000000", "00"},
      {{"5", 0}, 0, "1", ""},         // 0.5
      {{"5", -1}, 0, "", ""},         // 0.05 to no places
      {{"5", -1}, 1, "", "1"},        // 0.05 to one place
      {{"49", 0}, 1, "", "5"},        // 0.49 to one place
      {{"", 0}, 3, "", "000"},        // zero
      {{"1", 301}, 1, nullptr, "0"},  // 1e300: 301 integer digits
      {{"5", -323}, 2, "", "00"},     // the smallest subnormal
  };
  for (const Case& c : cases) {
    const FixedDigits fixed = roundToPlaces(c.number, c.places);
    const std::string integer = c.integer ? c.integer : "1" + std::string(300, '0');
    EXPECT_EQ(fixed.integer, integer) << c.number.digits << " e" << c.number.pointPos;
    EXPECT_EQ(fixed.fraction, c.fraction) << c.number.digits << " e" << c.number.pointPos;
  }
}

TEST(RoundToSignificantTest, PadsOrRoundsToTheCount) {
  const DecimalDigits nines = roundToSignificant({"9999999", 7}, 1);
  EXPECT_EQ(nines.digits, "1");
  EXPECT_EQ(nines.pointPos, 8);
  const DecimalDigits padded = roundToSignificant({"12", 2}, 5);
  EXPECT_EQ(padded.digits, "12000");
  EXPECT_EQ(padded.pointPos, 2);
  const DecimalDigits down = roundToSignificant({"12345678901", 11}, 7);
  EXPECT_EQ(down.digits, "1234568");
  EXPECT_EQ(down.pointPos, 11);
}

}  // namespace
}  // namespace gridly
