#include "format/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gridly {

namespace {

// Whole numbers below this have no more digits than a double keeps exactly.
constexpr double kWholeDigitsBelow = 1e15;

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

ShortestDigits shortestDigitsInPlace(double value) {
  ShortestDigits result;
  value = std::fabs(value);
  if (value == 0) return result;
  char text[64];
  const char* first = text;
  const char* last = text;  // one past the last digit
  if (value < kWholeDigitsBelow && value == std::trunc(value)) {
    // A whole number below 10^15 is its own digits: no shorter decimal reads back as it, as
    // the doubles around it lie closer together than its last digit's unit. Most numbers
    // of a sheet are such, and the general way takes several times as long.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    if (error != std::errc()) return result;
    last = end;
    result.pointPos = static_cast<int>(end - text);
  } else {
    // Scientific form: "d.ddde+XX" or "de+XX"; the largest is 24 characters. The digit
    // before the point moves next to the others.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (error != std::errc()) return result;
    const char* p = std::find(text, end, 'e');
    if (p - text >= 2 && text[1] == '.') {
      text[1] = text[0];
      first = text + 1;
    }
    last = p;
    // The exponent: "e", a sign, then its digits.
    int exponent = 0;
    bool negativeExponent = false;
    if (p < end) ++p;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
    result.pointPos = exponent + 1;
  }
  while (last > first && last[-1] == '0') --last;
  result.count = std::min(static_cast<size_t>(last - first), sizeof result.digits);
  std::copy(first, first + result.count, result.digits);
  return result;
}

DecimalDigits shortestDigits(double value) {
  const ShortestDigits shortest = shortestDigitsInPlace(value);
  return DecimalDigits{std::string(shortest.view()), shortest.pointPos};
}

FixedDigits roundToPlaces(const DecimalDigits& number, int places) {
  return roundToPlaces(number.digits, number.pointPos, places);
}

FixedDigits roundToPlaces(std::string_view digits, int pointPos, int places) {
  if (places < 0) places = 0;
  const long long keep = static_cast<long long>(pointPos) + places;
  const long long length = static_cast<long long>(digits.size());
  // The digits of round(|value| x 10^places), as a whole number: the digits kept, zeros up
  // to the last place, and one more in it when the first digit dropped is 5 or more. Below
  // a tenth of the last place that digit is a zero.
  std::string whole;
  if (keep > 0 && length > 0) {
    const size_t kept = static_cast<size_t>(keep < length ? keep : length);
    whole.reserve(static_cast<size_t>(keep) + 1);
    whole.assign(digits.substr(0, kept));
    whole.append(static_cast<size_t>(keep) - kept, '0');
  }
  if (keep >= 0 && keep < length && digits[static_cast<size_t>(keep)] >= '5') {
    incrementDigits(whole);
  }
  FixedDigits result;
  const size_t fractionLength = static_cast<size_t>(places);
  if (whole.size() <= fractionLength) {
    result.fraction.assign(fractionLength - whole.size(), '0');
    result.fraction += whole;
    return result;
  }
  const size_t integerLength = whole.size() - fractionLength;
  size_t firstNonZero = 0;
  while (firstNonZero < integerLength && whole[firstNonZero] == '0') ++firstNonZero;
  result.integer.assign(whole, firstNonZero, integerLength - firstNonZero);
  result.fraction.assign(whole, integerLength);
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
