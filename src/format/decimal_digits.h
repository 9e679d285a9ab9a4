#pragma once
// Decimal digit strings of doubles, and their rounding half up. The picture formatter works
// on these instead of on double arithmetic so that no value loses digits: 1e300, the largest
// double and the subnormals come out with every digit they have.

#include <string>
#include <string_view>

namespace gridly {

/// A non-negative decimal number as significant digits and the place of the point:
/// value = 0.digits x 10^pointPos.
struct DecimalDigits {
  std::string digits;  ///< no leading or trailing zeros; empty for zero
  int pointPos = 0;    ///< how many digits stand before the decimal point (may be <= 0)
};

/// The shortest decimal form of |value| that reads back as the same double, so 2.675 is
/// taken as typed, not as its binary expansion 2.67499999... `value` must be finite.
DecimalDigits shortestDigits(double value);

/// The same digits held in place, for the picture formatter, which makes them for every
/// number it shows: a double's shortest form has 17 significant digits at most.
struct ShortestDigits {
  char digits[17];
  size_t count = 0;  ///< 0 for zero
  int pointPos = 0;
  std::string_view view() const { return {digits, count}; }
};
ShortestDigits shortestDigitsInPlace(double value);

/// A number rounded to a count of decimal places.
struct FixedDigits {
  std::string integer;   ///< integer digits without leading zeros; empty below 1
  std::string fraction;  ///< exactly `places` digits
};

/// Rounds to `places` decimals (>= 0), half up: the first dropped digit decides, 5 to 9
/// rounding away from zero, carries running into the integer part.
FixedDigits roundToPlaces(const DecimalDigits& number, int places);
/// The same for the number 0.digits x 10^pointPos.
FixedDigits roundToPlaces(std::string_view digits, int pointPos, int places);

/// Rounds half up to `count` (>= 1) significant digits of a non-zero number; the result has
/// exactly `count` digits (trailing zeros kept) and its point moved by any carry.
DecimalDigits roundToSignificant(const DecimalDigits& number, int count);

}  // namespace gridly
