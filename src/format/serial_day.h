#pragma once
// Values as the worksheet calendar reads them: the serial day a date format shows (the
// nearest whole number, halves to the even one) and the day and time of day a time format
// shows (the whole part and the fraction, to the nearest second).

#include <cstdint>
#include <optional>

namespace gridly {

/// x rounded to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double x);

/// A value as a 32-bit whole number, halves to the even one; nothing when it is no number
/// or lies outside the range.
std::optional<int32_t> roundedInt32(double value);

/// A finite value split into its day and the time of day: `day` is the value rounded down
/// and `seconds` (0-86399) its fraction of a day to the nearest second. A fraction that
/// rounds to a whole day is midnight of the day after, so 0.9999999 gives day 1 at 0.
struct DayTime {
  double day = 0;
  int seconds = 0;
};
DayTime splitDayTime(double value);

}  // namespace gridly
