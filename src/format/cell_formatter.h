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
// A sheet that shows every format (Worksheet::everyFormat, with /ALL) shows the formats the
// classic set leaves out or shows as fixed numbers: scientific, currency, percent, the +/-
// bar, text (a formula cell shows its formula as a left-aligned label, a number as
// general), hidden (nothing at all), the two time formats and the international date and
// time formats. Its labels, when they are LICS (see text_charset.h), show each letter as
// the screen's code page shows it, '?' for one the code page lacks.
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

/// After the width of column `col` changed: a sheet within the cell limit formats every
/// row of its bounds in that column again; a sheet kept whole, which keeps no texts, only
/// notes the width its texts are now made at (see cellText).
void formatColumn(Worksheet& sheet, int col);

/// The text the cell at (row, col) shows on the screen and in copies: the kept display
/// text, or for a sheet kept whole the text made now from the cell, its column's width
/// and the widths the column's texts were made at before.
std::string cellText(const Worksheet& sheet, int row, int col);

/// The picture mask the text of a number cell is made through in a column `width` wide
/// (NUMFORM's rules); empty where its text is made otherwise (a day, and with every format
/// scientific notation, currency, percent, the +/- bar, the times and international days)
/// or it shows nothing.
std::string numberMask(const Worksheet& sheet, const CellRecord& cell, int width);

/// Every character the text of a number (a finite value) in `format` can hold in `sheet`,
/// at any width: digits and the signs of the picture rules, the month names of the day
/// formats, what the forms of every format add; nothing for a format that shows nothing.
/// A search passes over the numbers whose format cannot show what it looks for without
/// making their texts. (A formula shown as text in the text format is the formula's.)
std::string_view numberCharacters(const Worksheet& sheet, int format);

/// cellText as glyphs, one for each of its characters, for what is written out as UTF-8: a
/// letter of a LICS label that the code page lacks is its own character here, where
/// cellText has '?'. The same as cellText's glyphs for every other cell, and for every
/// cell of a sheet within the cell limit, whose kept texts are code page 437.
std::u32string cellGlyphs(const Worksheet& sheet, int row, int col);

}  // namespace gridly
