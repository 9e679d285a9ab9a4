#include "format/digit_runs.h"

#include <algorithm>
#include <cmath>

#include "format/picture_mask.h"

namespace gridly {

namespace {

// Every power of ten up to 10^22 is a double exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestPower = 21;
// Overflowing the integer positions by up to this many still shows the plain digits, and
// more digits than this always go to the exponent form (as NUMFORM has them).
constexpr int kMaxPlainOverflow = 4;
constexpr int kMaxFixedDigits = 64;

bool holdsDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

int longestDigitRun(std::string_view text) {
  int longest = 0;
  int run = 0;
  for (char ch : text) {
    run = ch >= '0' && ch <= '9' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

std::optional<int> digitRunBound(const PictureMask& mask, double value) {
  if (!std::isfinite(value) || holdsDigit(mask.before) || holdsDigit(mask.after)) {
    return std::nullopt;
  }
  const double magnitude = std::fabs(value);
  if (magnitude >= kPowers[kLargestPower]) return std::nullopt;
  // The integer digits of the number's shortest decimal form: one for each power of ten it
  // reaches (a double below a power of ten has a shortest form below it too).
  int integerDigits = 0;
  while (magnitude >= kPowers[integerDigits]) ++integerDigits;
  const int decimals = mask.decimalPositions;
  // Rounding to the decimals can carry into one more integer digit only within half a
  // last place of the next power of ten. Doubles say that half, and the shortest form of
  // the number, only to a few units of their last bit: those are kept clear too.
  if (decimals >= static_cast<int>(std::size(kPowers))) return std::nullopt;
  const double halfPlace = 0.5 / kPowers[decimals] * (1 + 1e-6);
  const double bits = 8 * (std::nextafter(magnitude, HUGE_VAL) - magnitude);
  if (magnitude + halfPlace + bits >= kPowers[integerDigits]) return std::nullopt;
  const int sign = value < 0 ? 1 : 0;
  int needed = integerDigits + sign;
  if (mask.grouping && integerDigits > 0) needed += (integerDigits - 1) / 3;
  const int shownDecimals = mask.point ? decimals : 0;
  if (needed > mask.integerPositions + kMaxPlainOverflow ||
      integerDigits + decimals > kMaxFixedDigits) {
    // The exponent form: at most the integer positions of mantissa, the decimals, and two
    // digits of exponent.
    return std::max({mask.integerPositions, shownDecimals, 2});
  }
  // A number below 1 shows a leading zero at most.
  const int integerRun = integerDigits == 0 ? 1
                         : mask.grouping    ? std::min(integerDigits, 3)
                                            : integerDigits;
  return std::max(integerRun, shownDecimals);
}

}  // namespace gridly
