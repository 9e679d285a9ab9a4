#include "format/serial_day.h"

#include <cmath>

namespace gridly {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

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
