#pragma once
// XlsxCell: one cell of a sheet as a workbook holds it: its value (a number, a text or an
// error value), its Excel formula where it has one with an exact counterpart, the format
// byte it is shown in and how its text lines up. The mapping is pure: the writer hands the
// cells on to libxlsxwriter as they come.
//
// The error values: NA becomes #N/A, ERR #VALUE! (the error of a wrong argument, as ERR
// was the spreadsheet's one error for them all), and a value that is no number at all (a
// damaged record) #NUM!. Never a number or an empty cell.

#include <cstdint>
#include <string>

#include "output/xlsx_number_format.h"

namespace gridly {

class ReferencedCells;
class Worksheet;

/// How a cell's text lines up in its column.
enum class XlsxAlign : uint8_t {
  General,  ///< Excel's own: numbers right, text left
  Left,
  Right,
  Centre,
  Fill,  ///< the text repeated across the column (a repeating label)
};

struct XlsxCell {
  enum class Kind : uint8_t { Blank, Number, Text, Error };
  Kind kind = Kind::Blank;
  double number = 0;  ///< Number: the stored value (a formula's stored result)
  /// Text: the label or a string formula's text in UTF-8, without the alignment prefix;
  /// Error: "#N/A", "#VALUE!" or "#NUM!".
  std::string text;
  std::string formula;  ///< the Excel formula without "="; empty: the value only
  /// The format byte it is shown in (shownFormat); -1 for text and error values, which
  /// show as they are.
  int shown = -1;
  /// A format code that shows the viewer's text for the value (+/- bars, formulas in the
  /// text format); empty for the ordinary code of `shown`.
  std::string literal;
  XlsxAlign align = XlsxAlign::General;
};

/// The error value Excel holds for a value that is no number: "#N/A" for NA (-infinity),
/// "#VALUE!" for ERR (+infinity), "#NUM!" for a NaN; empty for a number.
const char* excelError(double value);

/// The cell at (row, col) of `sheet` (kept whole, with its formulas), its formula
/// translated against `cells` (the sheet's).
XlsxCell xlsxCellAt(const Worksheet& sheet, int row, int col, const ReferencedCells& cells);

}  // namespace gridly
