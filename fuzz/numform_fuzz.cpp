// NUMFORM over any mask and any double. The text must keep the mask's literals, be exactly
// as long as the mask when the number fits and start with "%" when it does not, and must
// read back as the value rounded to the field's decimals (or, in the exponential form, to
// its significant digits); so must the value scaled to a percent.
//
// Input: 8 bytes of a double, then the mask.

#include <cmath>
#include <cstdlib>
#include <string>

#include "format/numform.h"
#include "format/picture_mask.h"
#include "fuzz_input.h"

namespace gridly::fuzz {
namespace {

// The number a field shows, its blanks and commas left out and the exponent letter read
// as "E"; false when the text holds something else.
bool readBack(std::string field, double& value) {
  std::string number;
  for (char ch : field) {
    if (ch == ' ' || ch == ',') continue;
    number.push_back(ch == 'D' ? 'E' : ch);
  }
  if (number.empty() || number == "-" || number == "." || number == "-.") return false;
  char* end = nullptr;
  value = std::strtod(number.c_str(), &end);
  return end == number.c_str() + number.size();
}

void checkField(const PictureMask& mask, const std::string& field, double value) {
  const size_t positions = static_cast<size_t>(mask.fieldPositions());
  if (!std::isfinite(value)) {
    const std::string word = std::isnan(value) ? "NaN" : value > 0 ? "ERR" : "NA";
    require(field.size() >= word.size() &&
                field.compare(field.size() - word.size(), word.size(), word) == 0,
            "a value that is no number shows its word");
    return;
  }
  if (field.size() == positions) {
    require(field.find('%') == std::string::npos, "a field that fits holds no %");
  } else {
    require(field.size() > positions, "a field is never shorter than its positions");
    require(field[0] == '%', "a number that does not fit starts with %");
  }
  const double magnitude = std::fabs(value);
  const size_t exponentAt = field.find('D');
  std::string digits = field;
  if (!digits.empty() && digits[0] == '%') digits.erase(0, 1);
  if (!digits.empty() && digits[0] == '%') digits.erase(0, 1);
  double shown = 0;
  if (exponentAt == std::string::npos) {
    // A field without a digit ("", ".", "-.") shows a value that rounds to zero.
    if (digits.find_first_of("0123456789") == std::string::npos) {
      shown = 0;
    } else {
      require(readBack(digits, shown), "a fixed field is a number");
    }
    const double step = 0.5 * std::pow(10.0, -mask.decimalPositions);
    require(std::fabs(shown - value) <= step * (1 + 1e-9) + magnitude * 1e-14,
            "a fixed field shows the value rounded to its decimals");
  } else {
    if (field.find('%', 2) != std::string::npos) return;  // an exponent of 100 or more
    require(readBack(digits, shown), "an exponential field is a number");
    int significant =
        std::max(mask.integerPositions - (value < 0 ? 1 : 0) - 1, 0) + mask.decimalPositions;
    if (significant == 0) significant = 1;
    const double tolerance = 0.5 * std::pow(10.0, 1 - significant) * (1 + 1e-9) + 1e-14;
    require(std::fabs(shown - value) <= magnitude * tolerance,
            "an exponential field shows the value to its significant digits");
  }
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const double value = input.real();
  const std::string maskText = input.rest();
  if (maskText.size() > 4096) return 0;  // long literals add nothing but time

  const std::string text = NUMFORM(maskText, value);
  if (!isValidMask(maskText)) {
    require(text == std::string(maskText.size(), '*'), "a mask NUMFORM refuses gives '*'s");
  } else {
    require(text == formatThroughMask(maskText, value), "NUMFORM formats through the mask");
  }

  const PictureMask mask = parsePictureMask(maskText);
  if (mask.fieldPositions() > 200) return 0;
  const std::string through = formatThroughMask(maskText, value);
  require(through.size() >= mask.before.size() + mask.after.size(), "the literals are kept");
  require(through.compare(0, mask.before.size(), mask.before) == 0,
          "the literals before the field come first");
  require(through.compare(through.size() - mask.after.size(), mask.after.size(), mask.after) == 0,
          "the literals after the field come last");
  const std::string field =
      through.substr(mask.before.size(), through.size() - mask.before.size() - mask.after.size());
  checkField(mask, field, value);
  if (field.size() == static_cast<size_t>(mask.fieldPositions())) {
    require(through.size() == maskText.size(), "a number that fits is as long as the mask");
  }

  // A percent's scaling moves the point of the value's decimal form: the field shows the
  // value times 100 by the same rules.
  const double hundredfold = value * 100;
  if (std::isfinite(hundredfold) || !std::isfinite(value)) {
    const std::string scaled = formatThroughMask(maskText, value, 2);
    require(scaled.size() >= mask.before.size() + mask.after.size(),
            "the scaled literals are kept");
    checkField(
        mask,
        scaled.substr(mask.before.size(), scaled.size() - mask.before.size() - mask.after.size()),
        hundredfold);
  }
  return 0;
}
