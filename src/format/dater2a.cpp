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
constexpr int64_t kDaysOf1900 = 366;
constexpr int64_t kLongestYear = 366;

// 1900 is a leap year only in the worksheet calendar, which counts a 29 February 1900.
bool isLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 || year == 1900;
}

// The Gregorian leap years from year 1 to `year`.
int64_t leapYearsThrough(int64_t year) {
  return year / 4 - year / 100 + year / 400;
}

// The days from 1 January of `from` to 1 January of `to`, both after 1900.
int64_t daysBetween(int64_t from, int64_t to) {
  return 365 * (to - from) + leapYearsThrough(to - 1) - leapYearsThrough(from - 1);
}

}  // namespace

SerialDate DATER2A(int32_t serial) {
  int64_t d = int64_t{serial} - 1;  // days after 1 January 1900
  int64_t year = 1900;
  if (d < 0) return SerialDate{12, 31, 1899};
  if (d >= kDaysOf1900) {
    // From 1901 on the year comes from counting days rather than taking years off one by
    // one, as every screen of dates is formatted each time it is drawn: whole cycles of
    // 400 years first, then the year the days left reach, which the 366 days a year has
    // at most put at or just above d / 366 years on.
    d -= kDaysOf1900;
    year = 1901 + d / kDaysPer400Years * 400;
    d %= kDaysPer400Years;
    const int64_t cycleStart = year;
    year += d / kLongestYear;
    while (daysBetween(cycleStart, year + 1) <= d) ++year;
    d -= daysBetween(cycleStart, year);
  }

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
