#include "startup/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace gridly {
namespace {

TEST(DecimalNumberTest, ReadsTheNumberAtTheStart) {
  struct NumberCase {
    const char* text;
    std::optional<double> value;
  };
  const NumberCase cases[] = {
      {"12", 12},
      {"12A", 12},
      {"+3", 3},
      {"-5", -5},
      {"2.5", 2.5},
      {".5", 0.5},
      {"5.", 5},
      {"1E2", 100},
      {"1e2", 100},
      {"1E+2X", 100},
      {"25E-1", 2.5},
      {"1E", 1},
      {"1E+", 1},
      {"1E-Q", 1},
      {"0", 0},
      {"007", 7},
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+.", std::nullopt},
      {"E5", std::nullopt},
      {" 5", std::nullopt},
      {"A1", std::nullopt},
      {"1E-400", 0},
      {"-0.0000", 0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(readLeadingNumber(c.text), c.value) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(readLeadingNumber("1E400"), HUGE_VAL);
  EXPECT_EQ(readLeadingNumber("-1E400"), -HUGE_VAL);
  EXPECT_EQ(readLeadingNumber("0.00001E400"), HUGE_VAL);
}

TEST(DecimalNumberTest, RoundsHalvesAwayFromZeroWithinTheLimits) {
  struct RoundCase {
    double value;
    int rounded;
  };
  const RoundCase cases[] = {{2.5, 3},   {2.49, 2},    {-2.5, -3},      {0.4, 0},
                             {1e9, 100}, {-1e9, -100}, {HUGE_VAL, 100}, {NAN, -100}};
  for (const RoundCase& c : cases) {
    EXPECT_EQ(roundWithin(c.value, -100, 100), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace gridly
