#pragma once
// The CSV writer: a sheet's cells as comma-separated values for other programs to read.
// One record per row from row 1 to the last row that holds a cell, each with a field for
// every column from A to the last column that holds a cell, so every record has the same
// number of fields; an empty cell is an empty field. The values are the cells' own, not
// their display texts: a number as the shortest decimal text that reads back as the same
// double, a date as an ISO date, a label as its text without the alignment prefix.
// Fields are quoted as RFC 4180 says; lines end in LF; text is UTF-8.

#include <string>

namespace gridly {

class Worksheet;
class WritableFile;

/// Appends the field of the cell at (row, col), quoted where it must be:
/// - label: its text without the prefix (all of it for a label without one) in UTF-8: LICS
///   read as such where the sheet's text is LICS (see text_charset.h), else each character
///   the UTF-8 form of its glyph;
/// - integer or number in a date format, the international ones included (the cell's own,
///   or the sheet's default format for a cell in the default format): the day the date
///   formats show for it, "YYYY-MM-DD" of the worksheet calendar (1 is 1900-01-01, 60 is
///   1900-02-29); a value that is no day of the years 1900 to 9999 is written as a number
///   instead;
/// - in a time format: to the nearest second, as the time formats show it, "HH:MM:SS" for
///   a value below 1 and "YYYY-MM-DDTHH:MM:SS" from 1 on (a value that rounds up to 1 is
///   the first day's midnight); a negative value, or one past the year 9999, as a number;
/// - any other integer or number, whatever its format shows (hidden formats included):
///   the shortest text that reads back as the same double ("0.1", "1e+20"; a percent cell
///   of 12.5% is 0.125);
/// - +infinity (an error value) "ERR", -infinity (not available) "NA", NaN "NaN";
/// - empty cell: nothing.
void appendCsvField(const Worksheet& sheet, int row, int col, std::string& out);

/// Writes the whole sheet to `out`: a record per row from row 1 to the last row holding a
/// cell, a field per column from A to the last column holding one; a record whose only
/// field is empty is written as "" so that it still has that field. False when `out`
/// failed.
bool writeCsv(const Worksheet& sheet, WritableFile& out);

}  // namespace gridly
