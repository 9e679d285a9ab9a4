#include "format/serial_day.h"

#include <cmath>

namespace gridly {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

double roundHalfEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

std::optional<int32_t> roundedInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = roundHalfEven(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

DayTime splitDayTime(double value) {
  DayTime split;
  split.day = std::floor(value);
  // The fraction lies in [0, 1): a negative value's time runs forward from its own day, as
  // the serials do. Beyond 2^52 a double holds no fraction, and the time is midnight.
  const double seconds = std::round((value - split.day) * kSecondsPerDay);
  split.seconds = static_cast<int>(seconds);
  if (split.seconds >= kSecondsPerDay) {
    split.seconds = 0;
    split.day += 1;
  }
  return split;
}

}  // namespace gridly
