#include "format/non_finite.h"

#include <cmath>

namespace gridly {

std::string_view nonFiniteWord(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "NA" : "ERR";
  return {};
}

}  // namespace gridly
