#include "format/numform.h"

#include <cmath>

#include "format/decimal_digits.h"
#include "format/non_finite.h"
#include "format/picture_mask.h"

namespace gridly {

namespace {

// More integer and decimal digits than this always go to the exponential form.
constexpr size_t kMaxFixedDigits = 64;
// Overflowing the integer positions by up to this many still shows the plain digits.
constexpr int kMaxPlainOverflow = 4;

// Appends "1234567" as "1,234,567".
void appendGrouped(const std::string& digits, std::string& out) {
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
}

// The fields are appended to the text being made: a screen of cells is formatted every
// time it is drawn, and each text is made in one piece.
void appendExponentialField(const PictureMask& mask, const DecimalDigits& magnitude, bool negative,
                            std::string& field) {
  const int sign = negative ? 1 : 0;
  const int decimals = mask.decimalPositions;
  int mantissaDigits = mask.integerPositions - sign - 1;
  if (mantissaDigits < 0) mantissaDigits = 0;
  if (mantissaDigits + decimals == 0) mantissaDigits = 1;
  const DecimalDigits rounded = roundToSignificant(magnitude, mantissaDigits + decimals);
  const long long exponent = static_cast<long long>(rounded.pointPos) - mantissaDigits;

  field.push_back('%');
  const int spare = mask.integerPositions - sign - mantissaDigits;
  if (spare > 0) field.append(static_cast<size_t>(spare), ' ');
  if (spare < 0) field.push_back('%');
  if (negative) field.push_back('-');
  field.append(rounded.digits, 0, static_cast<size_t>(mantissaDigits));
  if (mask.point) {
    field.push_back('.');
    field.append(rounded.digits, static_cast<size_t>(mantissaDigits), std::string::npos);
  }
  field.push_back('D');
  field.push_back(exponent < 0 ? '-' : '+');
  const long long size = exponent < 0 ? -exponent : exponent;
  // Two places for the exponent; from 100 on the tens place shows "%".
  field.push_back(size >= 100 ? '%' : static_cast<char>('0' + size / 10));
  field.push_back(static_cast<char>('0' + size % 10));
}

void appendNumberField(const PictureMask& mask, double value, int tenPower, std::string& field) {
  const bool negative = value < 0;
  const ShortestDigits magnitude = shortestDigitsInPlace(value);
  const int pointPos = magnitude.pointPos + (magnitude.count > 0 ? tenPower : 0);
  const FixedDigits fixed = roundToPlaces(magnitude.view(), pointPos, mask.decimalPositions);
  const long long digits = static_cast<long long>(fixed.integer.size());
  long long needed = digits + (negative ? 1 : 0);
  if (mask.grouping && digits > 0) needed += (digits - 1) / 3;

  if (needed > mask.integerPositions + kMaxPlainOverflow ||
      fixed.integer.size() + fixed.fraction.size() > kMaxFixedDigits) {
    appendExponentialField(mask, {std::string(magnitude.view()), pointPos}, negative, field);
    return;
  }

  bool leadingZero = false;
  if (needed <= mask.integerPositions) {
    long long spare = mask.integerPositions - needed;
    if (digits == 0 && spare >= 1) {
      leadingZero = true;
      --spare;
    }
    field.append(static_cast<size_t>(spare), ' ');
  } else {
    field.push_back('%');
  }
  if (negative) field.push_back('-');
  if (leadingZero) field.push_back('0');
  if (mask.grouping) {
    appendGrouped(fixed.integer, field);
  } else {
    field += fixed.integer;
  }
  if (mask.point) {
    field.push_back('.');
    field += fixed.fraction;
  }
}

void appendNonFiniteField(const PictureMask& mask, double value, std::string& field) {
  const std::string_view word = nonFiniteWord(value);
  const size_t width = static_cast<size_t>(mask.fieldPositions());
  if (word.size() > width) {
    field.push_back('%');
  } else {
    field.append(width - word.size(), ' ');
  }
  field += word;
}

}  // namespace

bool isValidMask(std::string_view mask) {
  return parsePictureMask(mask).fieldPositions() <= kMaxFieldPositions;
}

std::string NUMFORM(std::string_view mask, double value) {
  if (!isValidMask(mask)) return std::string(mask.size(), '*');
  return formatThroughMask(mask, value, 0);
}

std::string formatThroughMask(std::string_view maskText, double value, int tenPower) {
  const PictureMask mask = parsePictureMask(maskText);
  std::string text(mask.before);
  if (std::isfinite(value)) {
    appendNumberField(mask, value, tenPower, text);
  } else {
    appendNonFiniteField(mask, value, text);
  }
  text += mask.after;
  return text;
}

}  // namespace gridly
