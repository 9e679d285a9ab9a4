#pragma once
// The shortest decimal text of a double: the fewest digits that read back as the very same
// double, and how many of them a reader must take.

#include <string>
#include <string_view>

namespace gridly {

/// The shortest text that reads back as `value` ("0.1", "1e+20", "0.30000000000000004",
/// "5.249590690302811e+20"), for a finite value: as few significant digits as there can be,
/// in printf's %g form.
std::string shortestNumberText(double value);

/// The significant digits of such a text: its digits without the zeros in front of the
/// first other one and behind the last ("1e+20" and "100000000000000000000" have 1,
/// "0.30000000000000004" 17).
int significantDigits(std::string_view text);

}  // namespace gridly
