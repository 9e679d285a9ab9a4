#include "format/fixed_masks.h"

namespace gridly {

namespace {

constexpr std::string_view kDigitTemplate = "###############";
constexpr std::string_view kCommaTemplate = "###,###,###,###";

// "." and d '#', or nothing for d = 0.
std::string decimalPart(int digits) {
  if (digits <= 0) return {};
  std::string part(".");
  part += kDigitTemplate.substr(0, static_cast<size_t>(digits));
  return part;
}

}  // namespace

std::string lastChars(std::string_view text, int w) {
  if (w <= 0) return {};
  const size_t width = static_cast<size_t>(w);
  if (text.size() <= width) return std::string(text);
  return std::string(text.substr(text.size() - width));
}

std::string fixedMask(int digits, int w) {
  return lastChars(std::string(kDigitTemplate) + decimalPart(digits), w);
}

std::string commaMask(int digits, int w) {
  std::string mask = lastChars(std::string(kCommaTemplate) + decimalPart(digits), w);
  if (!mask.empty() && mask[0] == ',') mask[0] = ' ';
  return mask;
}

std::string generalMask(bool integerCell, int w) {
  if (integerCell) return lastChars(kDigitTemplate, w);
  return lastChars(std::string(kDigitTemplate) + decimalPart(1), w);
}

}  // namespace gridly
