#include "format/dater2a.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace gridly {
namespace {

// An independent count of days in the proleptic Gregorian calendar (days since 1 January
// 1970), to check the worksheet calendar from 1 March 1900 on, where the two agree.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

SerialDate civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return SerialDate{month, day, static_cast<int>(yoe + era * 400 + (month <= 2))};
}

// Serial 61 is 1 March 1900; from there on every serial is that many days after
// 30 December 1899.
const int64_t kSerialZero = daysFromCivil(1899, 12, 30);

SerialDate referenceDate(int64_t serial) {
  return civilFromDays(kSerialZero + serial);
}

int32_t serialOf(int64_t y, int m, int d) {
  return static_cast<int32_t>(daysFromCivil(y, m, d) - kSerialZero);
}

void expectDate(int32_t serial, const SerialDate& expected) {
  const SerialDate date = DATER2A(serial);
  EXPECT_EQ(date.day, expected.day) << "serial " << serial;
  EXPECT_EQ(date.month, expected.month) << "serial " << serial;
  EXPECT_EQ(date.year, expected.year) << "serial " << serial;
}

TEST(Dater2aTest, WorksheetCalendarDates) {
  struct Case {
    int32_t serial;
    SerialDate date;
  };
  const Case cases[] = {
      {1, {1, 1, 1900}},     {2, {1, 2, 1900}},
      {31, {1, 31, 1900}},   {32, {2, 1, 1900}},
      {59, {2, 28, 1900}},   {60, {2, 29, 1900}},
      {61, {3, 1, 1900}},    {365, {12, 30, 1900}},
      {366, {12, 31, 1900}}, {367, {1, 1, 1901}},
      {1462, {1, 1, 1904}},  {36525, {12, 31, 1999}},
      {36526, {1, 1, 2000}}, {36585, {2, 29, 2000}},
      {36586, {3, 1, 2000}}, {0, {12, 31, 1899}},
      {-1, {12, 31, 1899}},  {std::numeric_limits<int32_t>::min(), {12, 31, 1899}},
  };
  for (const Case& c : cases) expectDate(c.serial, c.date);
}

TEST(Dater2aTest, AgreesWithTheGregorianCalendarAfterFebruary1900) {
  // Every day up to the 25th century (2100, 2200 and 2300 are no leap years, 2400 is one),
  // then a sample across the whole 32-bit range.
  for (int32_t serial = 61; serial <= 200000; ++serial) {
    const SerialDate date = DATER2A(serial);
    const SerialDate expected = referenceDate(serial);
    ASSERT_TRUE(date.day == expected.day && date.month == expected.month &&
                date.year == expected.year)
        << "serial " << serial;
  }
  for (int64_t serial = 200000; serial <= std::numeric_limits<int32_t>::max(); serial += 99991) {
    expectDate(static_cast<int32_t>(serial), referenceDate(serial));
  }
}

TEST(Dater2aTest, LastDaysOfLongCyclesAndOfTheRange) {
  const int32_t largest = std::numeric_limits<int32_t>::max();
  const int32_t edges[] = {
      serialOf(2100, 2, 28), serialOf(2100, 3, 1),   serialOf(2400, 2, 29), serialOf(2300, 12, 31),
      serialOf(2301, 1, 1),  serialOf(9999, 12, 31), largest - 1,           largest,
  };
  for (const int32_t serial : edges) expectDate(serial, referenceDate(serial));
  EXPECT_EQ(DATER2A(largest).year, 5881510);
}

TEST(Dater2aTest, YearsPast32767AreGivenInFull) {
  expectDate(serialOf(32767, 12, 31), {12, 31, 32767});
  expectDate(serialOf(32768, 1, 1), {1, 1, 32768});
}

}  // namespace
}  // namespace gridly
