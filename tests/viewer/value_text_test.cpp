#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/status_line.h"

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

TEST(ValueTextTest, NonFiniteValuesGetTheirNames) {
  EXPECT_EQ(valueText(std::numeric_limits<double>::infinity()), " Inf");
  EXPECT_EQ(valueText(-std::numeric_limits<double>::infinity()), "-Inf");
  EXPECT_EQ(valueText(std::numeric_limits<double>::quiet_NaN()), " NaN");
  EXPECT_EQ(valueText(-std::numeric_limits<double>::quiet_NaN()), " NaN");
}

struct FormatCase {
  int format;
  const char* description;
};

TEST(FormatDescriptionTest, EveryFormatType) {
  const FormatCase cases[] = {
      {0x00, "fixed"},
      {0x02, "fixed"},
      {0x1F, "sci notation"},
      {0x22, "currency"},
      {0x30, "percent"},
      {0x42, "comma"},
      {0x50, ""},
      {0x6A, ""},
      {0x70, "+/-"},
      {0x71, "general"},
      {0x72, "day-month-year"},
      {0x73, "day-month"},
      {0x74, "month-year"},
      {0x75, ""},
      {0x7E, ""},
      {0x7F, "default"},
      {0xFF, "default"},
      {0x82, "fixed"},
      {0xF1, "general"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatDescription(c.format), c.description) << std::hex << c.format;
  }
}

}  // namespace
}  // namespace gridly
