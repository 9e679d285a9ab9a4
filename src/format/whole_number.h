#pragma once
// Whole numbers from a cell's double: a serial day for the date formats and a label's slot
// in the label table. Both round to the nearest whole number with halves to the even one,
// so that the screen, the copies and the exports agree on the day a value stands for.
// Inline: the exports ask for one per cell.

#include <cmath>
#include <cstdint>
#include <optional>

namespace gridly {

/// The nearest whole number, a half going to the even one (2.5 gives 2, 3.5 gives 4).
/// Infinities and NaN come back as they are.
inline double roundHalfEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

/// The value rounded as roundHalfEven does, as a 32-bit number; nothing when it is no number
/// or lies outside the 32-bit range.
inline std::optional<int32_t> roundedInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = roundHalfEven(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

}  // namespace gridly
