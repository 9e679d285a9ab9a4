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
// time formats. A cell in the default format shows as the sheet's default format shows it
// (Worksheet::shownFormat: general where the file gives none), where the classic set shows
// it through the default mask. Its labels, when they are LICS (see text_charset.h), show
// each letter as the screen's code page shows it, '?' for one the code page lacks.
//
// No text is kept: each is made when its cell is drawn or written, from the cell, its
// column's width and, for a column narrowed to 0, the width its texts were made at before
// (a number's text stays as it was at the last width above 0).

#include <optional>
#include <string>
#include <string_view>

namespace gridly {

class Worksheet;
struct CellRecord;

/// The text the cell at (row, col) makes in a column `width` wide; nullopt where its format
/// shows nothing at that width (a number whose mask is empty there, a label with a prefix
/// that does not show), so that whatever it showed before stays. Reads only the sheet: the
/// cell, its formula (a formula in the text format shows itself), the labels, the default
/// mask and the mode.
std::optional<std::string> formatCell(const Worksheet& sheet, int row, int col, int width);

/// The text the cell at (row, col) shows on the screen and in copies: what formatCell makes
/// at its column's width, or for a column 0 wide at the width its texts were made at
/// before; empty where that shows nothing, outside the sheet, and in a column the file
/// hides while it is 0 wide in a sheet shown whole.
std::string cellText(const Worksheet& sheet, int row, int col);

/// The picture mask the text of a number cell is made through in a column `width` wide
/// (NUMFORM's rules); empty where its text is made otherwise (a day, and with every format
/// scientific notation, currency, percent, the +/- bar, the times and international days)
/// or it shows nothing. With every format a cell in the default format is taken in the
/// sheet's default format, as it shows.
std::string numberMask(const Worksheet& sheet, const CellRecord& cell, int width);

/// Every character the text of a number (a finite value) in `format` can hold in `sheet`,
/// at any width: digits and the signs of the picture rules, the month names of the day
/// formats, what the forms of every format add; nothing for a format that shows nothing.
/// With every format the default format is taken as the sheet's, as for numberMask.
/// A search passes over the numbers whose format cannot show what it looks for without
/// making their texts. (A formula shown as text in the text format is the formula's.)
std::string_view numberCharacters(const Worksheet& sheet, int format);

/// cellText as glyphs, one for each of its characters, for what is written out as UTF-8: a
/// letter of a LICS label that the code page lacks is its own character here, where
/// cellText has '?'. The same as cellText's glyphs for every other cell, and for every
/// cell of a sheet whose text is code page 437.
std::u32string cellGlyphs(const Worksheet& sheet, int row, int col);

}  // namespace gridly
