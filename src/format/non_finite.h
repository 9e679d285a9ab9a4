#pragma once
// The word shown for a value that is no number. The spreadsheet keeps its two error values
// as infinities: NA (not available) is -infinity, the double 00 00 00 00 00 00 F0 FF, and
// ERR is +infinity, 00 00 00 00 00 00 F0 7F; it showed them by those names, and so does the
// viewer. Any other NaN (a text formula's cached result is one) has no name there and
// shows as "NaN", so that no digits are made up from its bit pattern.

#include <string_view>

namespace gridly {

/// "NA" for -infinity, "ERR" for +infinity, "NaN" for any NaN; empty for a finite value.
std::string_view nonFiniteWord(double value);

}  // namespace gridly
