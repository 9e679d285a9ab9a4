#pragma once
// One sheet row as a copy or a printout holds it: a line of 200 characters, each cell's
// text from its column's start, running on over the following columns until the next cell
// that shows something. Shared by the range writer and anything else that writes rows.

#include <string>

namespace gridly {

class Worksheet;

/// Characters in every line of a copy or printout (without the line end).
constexpr int kRangeLineWidth = 200;

/// Row `row` from column `colFrom` to `colTo` as a line of `lineWidth` characters
/// (kRangeLineWidth, or a screen's width for a copy of a screen that fits its window). The
/// columns' widths, added up, go to `widthSum` (the printer's set-up string depends on it).
std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum,
                      int lineWidth = kRangeLineWidth);

}  // namespace gridly
