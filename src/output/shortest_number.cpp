#include "output/shortest_number.h"

#include <charconv>

namespace gridly {

std::string shortestNumberText(double value) {
  char text[64];
  // The general form: the plain one would write a large whole number with every digit of
  // its binary value ("524959069030281117696"), where fewer read back as the same double.
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general);
  return std::string(text, end.ptr);
}

int significantDigits(std::string_view text) {
  const size_t exponent = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponent);
  int digits = 0;
  int zerosBehind = 0;
  bool begun = false;
  for (char ch : mantissa) {
    if (ch < '0' || ch > '9') continue;
    if (ch == '0') {
      if (begun) ++zerosBehind;
      continue;
    }
    begun = true;
    digits += zerosBehind + 1;
    zerosBehind = 0;
  }
  return digits;
}

}  // namespace gridly
