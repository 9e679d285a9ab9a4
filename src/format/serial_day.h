#pragma once
// Values as the worksheet calendar reads them: the serial day a date format shows (the
// nearest whole number, halves to the even one) and the day and time of day a time format
// shows (the whole part and the fraction, to the nearest second).

#include <cmath>
#include <cstdint>
#include <optional>

namespace gridly {

/// x rounded to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
/// Inline, as every label's number and every date goes through it.
inline double roundHalfEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

/// A value as a 32-bit whole number, halves to the even one; nothing when it is no number
/// or lies outside the range.
inline std::optional<int32_t> roundedInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = roundHalfEven(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

/// A finite value split into its day and the time of day: `day` is the value rounded down
/// and `seconds` (0-86399) its fraction of a day to the nearest second. A fraction that
/// rounds to a whole day is midnight of the day after, so 0.9999999 gives day 1 at 0.
struct DayTime {
  double day = 0;
  int seconds = 0;
};
DayTime splitDayTime(double value);

}  // namespace gridly
