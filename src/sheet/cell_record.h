#pragma once
// The plain types of a sheet's cells: the rectangle of rows and columns (SheetBounds), what
// a cell holds (CellKind, CellRecord) and the two halves of a format byte.

#include <cstdint>

namespace gridly {

/// Inclusive, 0-based rows and columns of a rectangle of the sheet.
struct SheetBounds {
  int16_t firstRow = 0;
  int16_t lastRow = 0;
  int16_t firstCol = 0;
  int16_t lastCol = 0;
  bool operator==(const SheetBounds&) const = default;
  int rowCount() const { return lastRow - firstRow + 1; }
  int colCount() const { return lastCol - firstCol + 1; }
  bool contains(int row, int col) const {
    return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
  }
};

/// What a cell holds; the values are the kind characters of the file's cell records.
enum class CellKind : char { Empty = 0, Integer = 'I', Number = 'D', Label = 'S' };

struct CellRecord {
  CellKind kind = CellKind::Empty;
  int16_t format = 0;  ///< the format byte, 0-255
  double value = 0;    ///< the number, or for a label its number in the LabelTable
};

/// Bits 4-6 of a format byte: the kind of format (0 fixed ... 7 special).
inline int formatType(int format) {
  return (format / 16) % 8;
}
/// Bits 0-3: decimal places, or for type 7 the special format.
inline int formatDigits(int format) {
  return format % 16;
}
/// The text format (special format 5), in which a formula cell shows its formula.
inline bool isTextFormat(int format) {
  return formatType(format) == 7 && formatDigits(format) == 5;
}
/// The default format (special format 15): the cell shows in the sheet's default format.
inline bool isDefaultFormat(int format) {
  return formatType(format) == 7 && formatDigits(format) == 15;
}
/// General (special format 1): the spreadsheet's own default format.
constexpr int kGeneralFormat = 0x71;

/// The format byte (0-127, without the protection bit) a cell of `format` is shown in
/// where every format shows as the spreadsheet showed it: its own, or for a cell in the
/// default format the sheet's `defaultFormat` (WINDOW1's byte). That is general where the
/// file gives none (-1), or gives the default format itself as the default (files written
/// by other programs do), as the spreadsheet's own default format is general.
inline int shownFormat(int format, int defaultFormat) {
  if (!isDefaultFormat(format)) return format & 0x7F;
  if (defaultFormat < 0 || isDefaultFormat(defaultFormat)) return kGeneralFormat;
  return defaultFormat & 0x7F;
}

}  // namespace gridly
