/*
 * Rounds a double, then range-checks the rounded value before narrowing it.
 */
#include "format/whole_number.h"

#include <cmath>

namespace gridly {

double roundHalfEven(double x) {
  // Halving first makes the result even: 3.5 gives 1.75, 2, then 4.
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

std::optional<int32_t> roundedInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = roundHalfEven(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

}  // namespace gridly
