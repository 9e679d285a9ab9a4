#include "viewer/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "format/non_finite.h"

namespace gridly {

namespace {

constexpr int kSignificant = 15;

// Every finite double has at most 767 significant decimal digits, so this many makes
// printf give the exact expansion: the dropped digit must be the true one, not one that
// printf itself rounded.
constexpr int kExactDigits = 780;

// How many digits after the first make printf give the exact expansion of |value| (finite,
// not zero). Written as M x 2^k with M odd, a double's decimal expansion ends in the units
// place when k >= 0 and in the 10^k place when k < 0, so its digits run from its leading
// place down to there. Asking for just those (never fewer than the 16 that the rounding
// reads) gives the same digits as asking for kExactDigits, at a fraction of the cost: the
// status line formats a value at every cursor move.
int exactPrecision(double magnitude) {
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int k = binaryExponent - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++k;
  }
  const int leadingPlace = static_cast<int>(std::floor(std::log10(magnitude)));
  const int lastPlace = std::min(k, 0);
  // Two to spare, for a log10 that lands on the wrong side of a power of ten.
  return std::clamp(leadingPlace - lastPlace + 2, kSignificant, kExactDigits);
}

struct Decimal {
  std::string digits;  // d1 ... dn, no trailing zeros, d1 not 0
  int exponent = 0;    // the value is digits x 10^exponent
};

// |value| (finite, not zero) rounded to 15 significant digits, a dropped 16th digit of 5
// or more rounding up.
Decimal roundTo15(double magnitude) {
  char buffer[kExactDigits + 32];
  std::snprintf(buffer, sizeof buffer, "%.*e", exactPrecision(magnitude), magnitude);
  // buffer: d.ddd...e+XX
  std::string all(1, buffer[0]);
  const char* p = buffer + 2;
  while (*p != 'e') all.push_back(*p++);
  int leadExponent = std::atoi(p + 1);  // of d1

  std::string digits = all.substr(0, kSignificant);
  if (all[kSignificant] >= '5') {
    int i = kSignificant - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++leadExponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  return {digits, leadExponent - (n - 1)};
}

}  // namespace

std::string valueText(double value) {
  // Number cells of real files do hold the error values and NaNs: ERR and NA by the names
  // the spreadsheet gave them, any NaN as such, each after a blank in the sign's place (a
  // NaN's sign means nothing, and the names carry none).
  if (!std::isfinite(value)) return std::string(1, ' ').append(nonFiniteWord(value));

  std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return text + "0";

  const Decimal d = roundTo15(magnitude);
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (std::abs(e) <= kSignificant && e + n <= kSignificant) {
    const int whole = e + n;
    if (whole > 0) {
      if (e >= 0) return text + d.digits + std::string(e, '0');
      return text + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    return text + "." + std::string(-whole, '0') + d.digits;
  }

  text += d.digits[0];
  if (n > 1) text.append(".").append(d.digits, 1);
  const int shown = e + n - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "D%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
  return text + exponent;
}

}  // namespace gridly
