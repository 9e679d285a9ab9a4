#pragma once
// The status line, screen row 2: the address, format and value of the cell under the
// cursor.

#include <string>

namespace gridly {

class Worksheet;

/// Row 2's text for the cell at (row, col), padded with blanks or cut to `width`.
std::string statusText(const Worksheet& sheet, int row, int col, int width);

}  // namespace gridly
