#pragma once
// The word shown for a value that is no number. Files hold NaN as the cached result of
// text formulas and infinities as error values; a viewer must show something honest for
// them in every format rather than digits made up from the bit pattern.

#include <string_view>

namespace gridly {

/// "NaN" for any NaN, "Inf" for +infinity, "-Inf" for -infinity; empty for a finite value.
std::string_view nonFiniteWord(double value);

}  // namespace gridly
