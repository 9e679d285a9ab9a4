#pragma once
// The cell formatter: turns one cell of the Worksheet into the text the screen and the
// copies show, from its kind, format byte, value and its column's current width.
//
// Labels are aligned by their prefix, numbers go through a picture mask cut to the column
// width, date formats give texts such as "01-Mar-1900". The error values show "ERR" and
// "NA", right-aligned, in every format that shows something, other values that are no
// number "NaN"; a date format whose value is no day of the years up to 32767 shows a
// column of '*'.

//
// A sheet within the cell limit keeps every cell's text, made once after loading and again
// for a column whose width changes; a sheet kept whole keeps none and has each text made
// when the cell is drawn or written (cellText), the same text that would have been kept.

#include <string>
#include <string_view>

namespace gridly {

class Worksheet;
struct CellRecord;

/// Computes the display text of the cell at (row, col) and stores it in the sheet's
/// display grid. A format that shows nothing, a column of width 0 or a label with an
/// unknown prefix leave the stored text as it was. Touches nothing but `sheet`; a sheet
/// kept whole stores no texts.
void formatCell(Worksheet& sheet, int row, int col);

/// Formats every cell of the sheet's bounds, as loading does.
void formatSheet(Worksheet& sheet);

/// Formats every row of the sheet's bounds in column `col`, after its width changed.
void formatColumn(Worksheet& sheet, int col);

/// The text the cell at (row, col) shows on the screen and in copies: the kept display
/// text, or for a sheet kept whole the text made now from the cell, its column's width
/// and the widths the column's texts were made at before.
std::string cellText(const Worksheet& sheet, int row, int col);

/// The picture mask the text of a number cell is made through in a column `width` wide
/// (NUMFORM's rules, without its limit on the field's length); empty for the date formats
/// and the formats that show nothing.
std::string numberMask(const Worksheet& sheet, const CellRecord& cell, int width);

/// A format byte of the three date formats (day-month-year, day-month, month-year).
bool isDateFormat(int format);

/// Every character the text of a number (a finite value) in `format` can hold, at any
/// width: digits and the signs of the picture rules, the letters of the month names for the
/// date formats, nothing for a format that shows nothing. A search passes over the numbers
/// whose format cannot show what it looks for without making their texts.
std::string_view numberCharacters(int format);

}  // namespace gridly
