#include "format/fixed_masks.h"

namespace gridly {

namespace {

// Each template with all fifteen decimal places: a mask of d places is its first 15
// positions, and the point and d places when d > 0. Cut from these in place, a mask takes
// no text made for it but itself, which a screen of cells asks for every time it is drawn.
constexpr std::string_view kFixedTemplate = "###############.###############";
constexpr std::string_view kCommaTemplate = "###,###,###,###.###############";
constexpr size_t kIntegerPositions = 15;
constexpr int kMostPlaces = 15;

// The template's first 15 positions and, for d > 0, its point and d places.
std::string_view withPlaces(std::string_view full, int digits) {
  if (digits <= 0) return full.substr(0, kIntegerPositions);
  const int places = digits < kMostPlaces ? digits : kMostPlaces;
  return full.substr(0, kIntegerPositions + 1 + static_cast<size_t>(places));
}

}  // namespace

std::string lastChars(std::string_view text, int w) {
  if (w <= 0) return {};
  const size_t width = static_cast<size_t>(w);
  if (text.size() <= width) return std::string(text);
  return std::string(text.substr(text.size() - width));
}

std::string fixedMask(int digits, int w) {
  return lastChars(withPlaces(kFixedTemplate, digits), w);
}

std::string commaMask(int digits, int w) {
  std::string mask = lastChars(withPlaces(kCommaTemplate, digits), w);
  if (!mask.empty() && mask[0] == ',') mask[0] = ' ';
  return mask;
}

std::string generalMask(bool integerCell, int w) {
  return lastChars(withPlaces(kFixedTemplate, integerCell ? 0 : 1), w);
}

}  // namespace gridly
