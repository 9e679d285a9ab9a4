#pragma once
// The Excel number formats of a workbook made from a sheet: for each format byte the format
// code under which a spreadsheet program shows a cell's value as the viewer shows it. The
// value itself never changes; only how it is shown:
//
//   fixed, d places        0.00            scientific   0.00E+00
//   currency               $#,##0.00       percent      0.00%
//   comma                  #,##0.00        general      General
//   day-month-year         dd-mmm-yyyy     day-month    dd-mmm     month-year  mmm-yyyy
//   time                   hh:mm:ss AM/PM  short time   hh:mm AM/PM
//   international date     mm/dd/yyyy      short        mm/dd
//   international time     hh:mm:ss        short        hh:mm
//   hidden, and the codes that show nothing (format types 5 and 6, 7Dh, 7Eh)   ;;;
//
// (with as many places as the byte gives, none without a point). The +/- bar and the text
// format show a text that no format code computes from the value: those get a format code
// that shows that very text (literalFormat). The default format stands for the sheet's own.

#include <string>
#include <string_view>

#include "sheet/cell_record.h"  // shownFormat: the format byte a cell is shown in

namespace gridly {

/// The special formats that show a text of their own.
constexpr int kPlusMinusFormat = 0x70;
constexpr int kTextFormat = 0x75;

/// The Excel format code for a shown format byte (0-127, see shownFormat). The +/- bar
/// and the text format give General: the value as a number, for a caller that has no text
/// for them.
std::string excelFormatCode(int shown);

/// A format code that shows `text` for every value, as the viewer shows it for a cell whose
/// text does not follow from its value; empty when Excel's 255 characters cannot hold it.
std::string literalFormat(std::string_view text);


}  // namespace gridly
