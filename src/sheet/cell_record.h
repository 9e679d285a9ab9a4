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

}  // namespace gridly
