#pragma once
// One sheet row as a copy or a printout holds it: a line of 200 characters, each cell's
// text from its column's start, running on over the following columns until the next cell
// that shows something. Shared by the range writer and anything else that writes rows.

#include <string>
#include <string_view>

namespace gridly {

class Worksheet;

/// Characters in every line of a copy or printout (without the line end).
constexpr int kRangeLineWidth = 200;

/// Row `row` from column `colFrom` to `colTo` as a kRangeLineWidth-character line. The
/// columns' widths, added up, go to `widthSum` (the printer's set-up string depends on it).
std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum);

/// The same line as glyphs (cellGlyphs), for a line written in UTF-8: a letter of a LICS
/// label that code page 437 lacks, '?' in rangeLine, is its own character here.
std::u32string rangeGlyphLine(const Worksheet& sheet, int row, int colFrom, int colTo);

/// Appends the UTF-8 form of a line of rangeLine, each character its glyph, taking the
/// letters of the sheet's LICS labels that the code page lacks from rangeGlyphLine.
void appendLineUtf8(const Worksheet& sheet, int row, int colFrom, int colTo,
                    std::string_view line, std::string& out);

}  // namespace gridly
