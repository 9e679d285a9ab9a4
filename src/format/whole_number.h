#pragma once
// Whole numbers from a cell's double: a serial day for the date formats and a label's slot
// in the label table. Both round to the nearest whole number with halves to the even one,
// so that the screen, the copies and the exports agree on the day a value stands for.

#include <cstdint>
#include <optional>

namespace gridly {

/// The nearest whole number, a half going to the even one (2.5 gives 2, 3.5 gives 4).
/// Infinities and NaN come back as they are.
double roundHalfEven(double x);

/// The value rounded as roundHalfEven does, as a 32-bit number; nothing when it is no number
/// or lies outside the 32-bit range.
std::optional<int32_t> roundedInt32(double value);

}  // namespace gridly
