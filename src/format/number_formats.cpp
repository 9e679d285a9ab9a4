#include "format/number_formats.h"

#include <cmath>

#include "format/decimal_digits.h"
#include "format/fixed_masks.h"
#include "format/non_finite.h"
#include "format/numform.h"
#include "format/picture_mask.h"

namespace gridly {

namespace {

// Right-aligned in w, or after a "%" when it is longer: the way a text that is no plain
// number, or is already whole, fits its column.
std::string fitted(std::string text, int w) {
  const size_t width = static_cast<size_t>(w);
  if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
  return "%" + text;
}

std::string nonFiniteText(double value, int w) {
  return fitted(std::string(nonFiniteWord(value)), w);
}

// The room the digits of a format with a sign of its own ("$", "%") get: the column less
// that sign, but one position at least, so that a column of width 1 still shows digits.
int roomBeside(int w) {
  return w > 1 ? w - 1 : 1;
}

// A text that is longer than its column and does not say so yet (only possible where the
// sign took the column's one position) gets its "%".
std::string markedOverflow(std::string text, int w) {
  const size_t first = text.find_first_not_of(' ');
  if (text.size() > static_cast<size_t>(w) && (first == std::string::npos || text[first] != '%')) {
    text.insert(text.begin(), '%');
  }
  return text;
}

}  // namespace

std::string scientificText(double value, int digits, int w) {
  // The text takes the fixed mask's place in the column, as a fixed number would.
  const std::string fixed = fixedMask(digits, w);
  const int field = static_cast<int>(fixed.size());
  if (!std::isfinite(value)) return nonFiniteText(value, field);
  const PictureMask mask = parsePictureMask(fixed);
  const int places = mask.point ? mask.decimalPositions : 0;

  std::string mantissa;
  int exponent = 0;
  if (value == 0) {
    mantissa.assign(static_cast<size_t>(places) + 1, '0');
  } else {
    const DecimalDigits rounded = roundToSignificant(shortestDigits(value), places + 1);
    mantissa = rounded.digits;
    exponent = rounded.pointPos - 1;
  }
  std::string text = value < 0 ? "-" : "";
  text.push_back(mantissa[0]);
  if (places > 0) {
    text.push_back('.');
    text.append(mantissa, 1, std::string::npos);
  }
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  const int size = std::abs(exponent);
  if (size < 10) text.push_back('0');
  text += std::to_string(size);
  return fitted(text, field);
}

std::string currencyText(double value, int digits, int w) {
  if (!std::isfinite(value)) return nonFiniteText(value, w);
  std::string text = formatThroughMask(commaMask(digits, roomBeside(w)), value);
  // The sign stands right before the digits: after the blanks, a minus and any "%".
  const size_t digitsAt = text.find_first_of("0123456789.");
  text.insert(digitsAt == std::string::npos ? text.size() : digitsAt, 1, '$');
  return markedOverflow(std::move(text), w);
}

std::string percentText(double value, int digits, int w) {
  if (!std::isfinite(value)) return nonFiniteText(value, w);
  std::string text = formatThroughMask(fixedMask(digits, roomBeside(w)), value, 2);
  text.push_back('%');
  return markedOverflow(std::move(text), w);
}

std::string plusMinusText(double value, int w) {
  if (!std::isfinite(value)) return nonFiniteText(value, w);
  const size_t width = static_cast<size_t>(w);
  const double units = std::trunc(std::fabs(value));
  std::string text;
  if (units < 1) {
    text = ".";
  } else if (units <= static_cast<double>(width)) {
    text.assign(static_cast<size_t>(units), value < 0 ? '-' : '+');
  } else {
    text = "%";
    text.append(width - 1, value < 0 ? '-' : '+');
  }
  text.resize(width, ' ');
  return text;
}

}  // namespace gridly
