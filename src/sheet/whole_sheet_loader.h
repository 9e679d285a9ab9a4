#pragma once
// Worksheet::Loader: how the reader of a sheet kept whole stores the cells of a run of
// records, one after another. A full sheet is two million of them, so each store is a few
// instructions: the cell goes straight into the sheet's cell store through a writer that
// keeps its block at hand, its text into the label table, its formula into the pool.

#include <string_view>

#include "sheet/worksheet.h"

namespace gridly {

class Worksheet::Loader {
 public:
  /// `sheet` must be kept whole (sized by sizeWholeSheet), and every cell given must lie
  /// inside its extent. One loader at a time, and none across a new sizing of the sheet.
  explicit Loader(Worksheet& sheet) : sheet_(sheet), cells_(sheet.store_) {}

  /// An integer or number cell.
  void putValue(int row, int col, CellKind kind, int format, double value) {
    cells_.put(row, col, kind, format, value);
  }
  /// A label cell of `text`, which holds its alignment prefix; an empty cell when the
  /// label table is full, rather than one that points at a label that is not there.
  void putLabel(int row, int col, int format, std::string_view text) {
    const int number = sheet_.labels.addLabel(text);
    if (number > 0) {
      cells_.put(row, col, CellKind::Label, format, number);
    } else {
      cells_.put(row, col, CellKind::Empty, 0, 0);
    }
  }
  /// A formula's cell: a number cell of its result, or for a string formula
  /// (`textResult`) an empty cell until putFormulaText() gives its text; and its compiled
  /// code, when the sheet keeps formulas or the cell is in the text format, which shows the
  /// formula in the cell itself. Returns whether the cell was stored (the system had memory
  /// for it).
  bool putFormula(int row, int col, int format, double result, bool textResult,
                  std::string_view code) {
    const bool stored = textResult ? cells_.put(row, col, CellKind::Empty, 0, 0)
                                   : cells_.put(row, col, CellKind::Number, format, result);
    if (!stored || !(sheet_.keepFormulas || isTextFormat(format))) return stored;
    const uint32_t reference = sheet_.formulas_.addShared({}, code);
    if (reference != TextPool::kNoReference) cells_.setFormula(reference);
    return true;
  }
  /// The text of a string formula, shown as a left-aligned label; the cell keeps its
  /// formula. Nothing changes when the label table is full.
  void putFormulaText(int row, int col, int format, std::string_view text) {
    const int number = sheet_.labels.addLabel("'", text);
    if (number > 0) cells_.replace(row, col, CellKind::Label, format, number);
  }

 private:
  Worksheet& sheet_;
  CellStore::Writer cells_;
};

}  // namespace gridly
