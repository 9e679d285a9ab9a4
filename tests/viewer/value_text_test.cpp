#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "viewer/status_line.h"
#include "viewer/value_text.h"

namespace gridly {
namespace {

struct ValueCase {
  double value;
  const char* text;
};

TEST(ValueTextTest, PlainAndExponentForms) {
  const ValueCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {1000, " 1000"},
      {123.45, " 123.45"},
      {-2.5, "-2.5"},
      {0.5, " .5"},
      {0.05, " .05"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},  // the dropped 6 rounds up
      {1e15, " 1D+15"},
      {1.5e-16, " 1.5D-16"},
      {1e100, " 1D+100"},
      {-1e-100, "-1D-100"},
      {1e-5, " .00001"},
      {123456789012345, " 123456789012345"},  // 15 digits: still plain
      {100000000000000, " 100000000000000"},
      {1234567890123456, " 1.23456789012346D+15"},  // 16 digits keep 15, rounded
      {9999999999999998, " 1D+16"},                 // rounding carries into a new digit
      {1e-15, " .000000000000001"},
      {1.25e-13, " .000000000000125"},
      {1.25e-14, " 1.25D-14"},  // e = -16
      {0.1, " .1"},             // the binary value's tail lies beyond the 15 digits
      {0.15, " .15"},           // held as .1499999999999999944...: the 16th digit 9 rounds up
      {1e-16, " 1D-16"},        // e = -16: beyond the plain form
      {12.5e20, " 1.25D+21"},
      {std::numeric_limits<double>::max(), " 1.79769313486232D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247D-324"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueText(c.value), c.text) << c.value;
}

TEST(ValueTextTest, DroppedDigitIsTheStoredOneNotAPrintfRounding) {
  // 0.1234567890123455 is stored as .12345678901234549695...: its 16th digit is a 4, so
  // nothing rounds up, although printing 16 digits rounded shows ...4550.
  EXPECT_EQ(valueText(0.1234567890123455), " .123456789012345");
  // Stored as .12345678901234659330...: the 16th digit is a 6.
  EXPECT_EQ(valueText(0.1234567890123466), " .123456789012347");
}

TEST(ValueTextTest, ExactTiesRoundUp) {
  // Whole numbers of 16 digits are stored exactly: a final 5 is a true tie, and it rounds up.
  EXPECT_EQ(valueText(1000000000000005), " 1.00000000000001D+15");
  EXPECT_EQ(valueText(-1000000000000015), "-1.00000000000002D+15");
  EXPECT_EQ(valueText(9007199254740985), " 9.00719925474099D+15");
  EXPECT_EQ(valueText(0.5 + 0x1p-20), " .500000953674316");  // exactly .50000095367431640625
}

// The significant digits of a value's text, without sign, point, exponent or zeros at
// either end: " 1.25D-14" and " .0125" both give "125".
std::string digitsOf(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c == 'D') break;
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// The digits the text must show, the slow and plain way: every digit of the exact binary
// value, then the first 15 rounded up when the 16th is 5 or more.
std::string exactRoundedDigits(double value) {
  static char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%.780e", std::fabs(value));
  std::string all;
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p != '.') all.push_back(*p);
  }
  std::string digits = all.substr(0, 15);
  if (all[15] >= '5') {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

TEST(ValueTextTest, DigitsAreTheExactValueRoundedOverTheWholeRange) {
  // Doubles from every binade, with random mantissas, long and short expansions alike.
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    uint64_t bits = state;
    // Every fourth value keeps only a few mantissa bits: short expansions and ties.
    if (i % 4 == 0) bits &= ~((1ULL << 44) - 1);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    ASSERT_EQ(digitsOf(valueText(value)), exactRoundedDigits(value)) << value;
    ++checked;
  }
  EXPECT_GT(checked, 19000);
}

TEST(ValueTextTest, NonFiniteValuesGetTheirNames) {
  EXPECT_EQ(valueText(std::numeric_limits<double>::infinity()), " ERR");
  EXPECT_EQ(valueText(-std::numeric_limits<double>::infinity()), " NA");
  EXPECT_EQ(valueText(std::numeric_limits<double>::quiet_NaN()), " NaN");
  EXPECT_EQ(valueText(-std::numeric_limits<double>::quiet_NaN()), " NaN");
}

TEST(ValueTextTest, TheErrorValuesByTheirBitPatterns) {
  // Little-endian bytes of the doubles as the files hold them.
  const auto fromBytes = [](const std::array<uint8_t, 8>& bytes) {
    double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  };
  EXPECT_EQ(valueText(fromBytes({0, 0, 0, 0, 0, 0, 0xF0, 0xFF})), " NA");
  EXPECT_EQ(valueText(fromBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x7F})), " ERR");
  // A text formula's result: sign 0, exponent 7FFh, a fraction that is not zero.
  EXPECT_EQ(valueText(fromBytes({0, 0, 0, 0, 0, 0, 0xF8, 0x7F})), " NaN");
  EXPECT_EQ(valueText(fromBytes({1, 0, 0, 0, 0, 0, 0xF0, 0xFF})), " NaN");
}

}  // namespace
}  // namespace gridly
