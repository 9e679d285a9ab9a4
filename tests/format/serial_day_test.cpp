/*
 * Checks the rounding of a double to a whole number, halves to the even neighbour, in its two
 * forms: roundedInt32, which gives nothing where the result does not fit 32 signed bits, and
 * roundHalfEven, which stays a double and so passes infinity and NaN through.
 */
#include "format/serial_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace gridly {
namespace {

TEST(SerialDayTest, HalvesGoToTheEvenNumberAndTheRangeIsThirtyTwoBits) {
  struct Case {
    double value;
    std::optional<int32_t> rounded;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The range is judged after rounding: -2147483648.5 lies below the smallest int32 but rounds to
  // the even -2147483648, which fits.
  const Case cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999999999996, 2},
      {2.5000000000000004, 3},
      {36525.49, 36525},
      {2147483647.0, 2147483647},
      {2147483647.4, 2147483647},
      {2147483647.5, std::nullopt},  // the even neighbour, 2^31, is out of range
      {-2147483648.0, -2147483648},
      {-2147483648.5, -2147483648},
      {-2147483649.0, std::nullopt},
      {1e300, std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {nan, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundedInt32(c.value), c.rounded) << std::hexfloat << c.value;
  }
  EXPECT_EQ(roundHalfEven(4.5), 4.0);
  EXPECT_EQ(roundHalfEven(5.5), 6.0);
  EXPECT_TRUE(std::isinf(roundHalfEven(inf)));
  EXPECT_TRUE(std::isnan(roundHalfEven(nan)));
}

}  // namespace
}  // namespace gridly
