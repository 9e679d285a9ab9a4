#pragma once
// The general decimal text of a number, as the status line shows a cell's value.

#include <string>

namespace gridly {

/// The sign position and the general decimal text of a number: " 123.45", "-2.5",
/// " 1D+15": 15 significant digits, the plain form while it stays within 15 digits, else
/// the D form.
std::string valueText(double value);

}  // namespace gridly
