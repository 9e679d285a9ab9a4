#pragma once
// Worksheet: the one sheet being viewed. Where it lies (extent, bounds), its cells as read
// from the file, the label texts, the display text of every cell and the name and widths of
// every column. The reader fills it, the formatter writes its display texts, the viewer and
// the range writer read it.
//
// Invariant: `cells`, `display` and `columns` are sized to `extent`; `bounds` lies inside
// `extent` once a file is shown. Every accessor is safe outside `extent`: reads give an
// empty cell, an empty text or width 0, and writes are ignored, so no caller can reach
// outside the grids.

#include <cstdint>
#include <string>
#include <vector>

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

struct Column {
  std::string name;
  int width = 8;              ///< current display width; the user changes it
  uint8_t originalWidth = 8;  ///< as the file gave it
};

/// The name of column c: A-Z, then AA, AB ... IV.
std::string columnNameFor(int col);

/// The label texts of the current file, numbered from 1, each with its alignment prefix.
class LabelTable {
 public:
  static constexpr int kCapacity = 2500;

  /// Appends a text and returns its number; 0 when the table is full (nothing stored).
  int addLabel(std::string text);
  /// Empties the table.
  void clearLabels();
  /// Gives back the memory of the room not used.
  void shrink() { texts_.shrink_to_fit(); }
  int labelCount() const { return static_cast<int>(texts_.size()); }
  /// Label number n (1-based); the empty text for a number outside 1..labelCount.
  const std::string& label(int number) const;

 private:
  std::vector<std::string> texts_;
};

class Worksheet {
 public:
  SheetBounds extent;
  SheetBounds bounds;
  LabelTable labels;
  int defaultFormat = -1;  ///< the sheet's default format byte (0-255); -1: the file gives none
  int defaultDigits = 0;
  std::string defaultMask;

  /// Discards all cells, texts and columns and makes them anew for `newExtent`: cells
  /// empty, texts empty, widths 8, names by the column rule; extent and bounds set to it.
  /// An inverted extent gives empty grids.
  void sizeWorksheet(const SheetBounds& newExtent);

  const CellRecord& cell(int row, int col) const;
  /// Stores a cell; ignored outside extent.
  void setCell(int row, int col, const CellRecord& record);

  const std::string& displayText(int row, int col) const;
  /// Stores a display text; ignored outside extent.
  void setDisplayText(int row, int col, std::string text);

  /// The column's entry; null outside extent.
  const Column* column(int col) const;
  Column* column(int col);
  /// The current width of a column; 0 outside extent.
  int width(int col) const;
  /// The name of column c (by the rule, also outside extent).
  std::string columnName(int col) const;

 private:
  bool inExtent(int row, int col) const;
  size_t indexOf(int row, int col) const;

  std::vector<CellRecord> cells_;
  std::vector<std::string> display_;
  std::vector<Column> columns_;
};

}  // namespace gridly
