#include "startup/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gridly {

namespace {

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

size_t skipDigits(std::string_view text, size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// The power of ten of the first significant digit of a number text that has one, used only
// to tell a number too large for a double from one too small.
long decimalMagnitude(std::string_view number) {
  long magnitude = 0;
  bool significant = false;
  bool afterPoint = false;
  size_t at = 0;
  for (; at < number.size() && number[at] != 'E' && number[at] != 'e'; ++at) {
    if (number[at] == '.') {
      afterPoint = true;
    } else if (!significant) {
      if (number[at] != '0') {
        significant = true;
      } else if (afterPoint) {
        --magnitude;
      }
      if (significant && afterPoint) --magnitude;
    } else if (!afterPoint) {
      ++magnitude;
    }
  }
  long exponent = 0;
  bool negative = false;
  if (++at < number.size() && (number[at] == '+' || number[at] == '-'))
    negative = number[at++] == '-';
  for (; at < number.size(); ++at) exponent = std::min(exponent * 10 + (number[at] - '0'), 100000L);
  return magnitude + (negative ? -exponent : exponent);
}

}  // namespace

std::optional<double> readLeadingNumber(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const size_t mantissaStart = at;
  at = skipDigits(text, at);
  size_t digits = at - mantissaStart;
  if (at < text.size() && text[at] == '.') {
    const size_t fractionStart = at + 1;
    at = skipDigits(text, fractionStart);
    digits += at - fractionStart;
  }
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponentEnd = skipDigits(text, exponent);
    if (exponentEnd > exponent) at = exponentEnd;
  }
  // from_chars takes no leading "+" and ignores the locale, which is why it reads the
  // unsigned part that was measured above.
  double value = 0;
  const char* first = text.data() + mantissaStart;
  const char* last = text.data() + at;
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    value = decimalMagnitude(std::string_view(first, static_cast<size_t>(last - first))) > 0
                ? HUGE_VAL
                : 0.0;
  }
  return negative ? -value : value;
}

int roundWithin(double value, int low, int high) {
  if (std::isnan(value)) return low;
  const double rounded = std::round(value);
  if (rounded <= low) return low;
  if (rounded >= high) return high;
  return static_cast<int>(rounded);
}

}  // namespace gridly
