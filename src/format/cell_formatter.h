#pragma once
// The cell formatter: turns one cell of the Worksheet into the text the screen and the
// copies show, from its kind, format byte, value and its column's current width.
//
// Labels are aligned by their prefix, numbers go through a picture mask cut to the column
// width, date formats give texts such as "01-Mar-1900". The error values show "ERR" and
// "NA", right-aligned, in every format that shows something, other values that are no
// number "NaN"; a date format whose value is no day of the years up to 32767 shows a
// column of '*'.

namespace gridly {

class Worksheet;

/// Computes the display text of the cell at (row, col) and stores it in the sheet's
/// display grid. A format that shows nothing, a column of width 0 or a label with an
/// unknown prefix leave the stored text as it was. Touches nothing but `sheet`.
void formatCell(Worksheet& sheet, int row, int col);

}  // namespace gridly
