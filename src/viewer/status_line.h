#pragma once
// The status line: the cell cursor's highlight and screen row 2 with the address, format
// and value of the cell under the cursor.

#include <string>

namespace gridly {

struct Program;

/// Restores the previous cursor cell's colours, highlights the cursor cell and rewrites
/// row 2.
void showCursorCell(Program& program);

/// The sign position and the general decimal text of a number: " 123.45", "-2.5",
/// " 1D+15".
std::string valueText(double value);

}  // namespace gridly
