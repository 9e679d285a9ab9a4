#include "format/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace gridly {

namespace {

// Adds one in the last place of a digit string; "" counts as zero and becomes "1".
void incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

DecimalDigits shortestDigits(double value) {
  DecimalDigits result;
  value = std::fabs(value);
  if (value == 0) return result;
  // Scientific form: "d.ddde+XX"; the largest is 24 characters.
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (error != std::errc()) return result;
  const char* p = text;
  while (p < end && *p != 'e') {
    if (*p != '.') result.digits.push_back(*p);
    ++p;
  }
  // The exponent: "e", a sign, then its digits.
  int exponent = 0;
  bool negativeExponent = false;
  if (p < end) ++p;
  if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
  for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  if (negativeExponent) exponent = -exponent;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  result.pointPos = exponent + 1;
  return result;
}

FixedDigits roundToPlaces(const DecimalDigits& number, int places) {
  if (places < 0) places = 0;
  // The digits of round(|value| x 10^places), as a whole number.
  std::string whole;
  const long long keep = static_cast<long long>(number.pointPos) + places;
  const long long length = static_cast<long long>(number.digits.size());
  if (number.digits.empty() || keep < 0) {
    // Zero, or below a tenth of the last place: the first dropped digit is a zero.
  } else if (keep >= length) {
    whole = number.digits + std::string(static_cast<size_t>(keep - length), '0');
  } else {
    whole = number.digits.substr(0, static_cast<size_t>(keep));
    if (number.digits[static_cast<size_t>(keep)] >= '5') incrementDigits(whole);
  }
  const size_t fractionLength = static_cast<size_t>(places);
  if (whole.size() < fractionLength + 1) {
    whole.insert(0, fractionLength + 1 - whole.size(), '0');
  }
  FixedDigits result;
  const size_t integerLength = whole.size() - fractionLength;
  size_t firstNonZero = 0;
  while (firstNonZero < integerLength && whole[firstNonZero] == '0') ++firstNonZero;
  result.integer = whole.substr(firstNonZero, integerLength - firstNonZero);
  result.fraction = whole.substr(integerLength);
  return result;
}

DecimalDigits roundToSignificant(const DecimalDigits& number, int count) {
  if (count < 1) count = 1;
  const size_t wanted = static_cast<size_t>(count);
  DecimalDigits result = number;
  if (result.digits.size() <= wanted) {
    result.digits.append(wanted - result.digits.size(), '0');
    return result;
  }
  const bool up = result.digits[wanted] >= '5';
  result.digits.resize(wanted);
  if (up) {
    incrementDigits(result.digits);
    if (result.digits.size() > wanted) {
      // 999 became 1000: one digit more before the point, and the last one is a zero.
      result.digits.resize(wanted);
      ++result.pointPos;
    }
  }
  return result;
}

}  // namespace gridly
