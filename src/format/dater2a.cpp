#include "format/dater2a.h"

namespace gridly {

namespace {

// Month lengths, January to December: each character's code minus 20.
constexpr char kLeapYearMonths[] = "313232332323";
constexpr char kOtherYearMonths[] = "303232332323";
constexpr int kMonthLengthBias = 20;

// Every 400 consecutive years of the Gregorian calendar hold the same number of days; the
// worksheet calendar's extra day in 1900 keeps that from holding for spans including 1900.
constexpr int64_t kDaysPer400Years = 146097;

// 1900 is a leap year only in the worksheet calendar, which counts a 29 February 1900.
bool isLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 || year == 1900;
}

int64_t yearLength(int64_t year) {
  return isLeapYear(year) ? 366 : 365;
}

}  // namespace

SerialDate DATER2A(int32_t serial) {
  int64_t d = int64_t{serial} - 1;  // days after 1 January 1900
  int64_t year = 1900;
  if (d >= 365) {
    d -= yearLength(year);
    ++year;
    // From 1901 on, whole cycles of 400 years can be counted off at once: with d at least
    // a cycle's days, the year-by-year loop would subtract exactly those years.
    if (d >= kDaysPer400Years) {
      const int64_t cycles = d / kDaysPer400Years;
      d -= cycles * kDaysPer400Years;
      year += cycles * 400;
    }
  }
  // The test is against 365 also in leap years: the last day of a leap year overshoots.
  while (d >= 365) {
    d -= yearLength(year);
    ++year;
  }
  if (d < 0) return SerialDate{12, 31, static_cast<int>(year - 1)};

  ++d;  // day of the year, from 1
  const char* lengths = isLeapYear(year) ? kLeapYearMonths : kOtherYearMonths;
  int month = 1;
  while (month < 12 && d > lengths[month - 1] - kMonthLengthBias) {
    d -= lengths[month - 1] - kMonthLengthBias;
    ++month;
  }
  return SerialDate{month, static_cast<int>(d), static_cast<int>(year)};
}

}  // namespace gridly
