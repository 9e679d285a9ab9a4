#pragma once
// Worksheet::Loader: how the reader stores the cells of a run of records, one after
// another. A full sheet is two million of them, so each store is a few instructions: the
// cell goes straight into the sheet's cell store through a writer that keeps its block at
// hand, its text into the label table, its formula into the pool.
//
// A cell written again replaces the one before it. The label the earlier cell showed is
// used again for the new text, or given back when the new cell is no label, so that a
// file that writes the same cells over and over never fills the label table.

#include <string_view>

#include "sheet/worksheet.h"

namespace gridly {

class Worksheet::Loader {
 public:
  /// Every cell given must lie inside the sheet's extent. One loader at a time, and none
  /// across a new sizing of the sheet.
  explicit Loader(Worksheet& sheet) : sheet_(sheet), cells_(sheet.store_) {}

  /// Each put returns whether the cell was kept; a cell that the system had no memory for,
  /// or whose text the label table could not take, is left empty.

  /// An integer or number cell.
  bool putValue(int row, int col, CellKind kind, int format, double value) {
    if (!cells_.reach(row, col)) return false;
    if (cells_.kind() == CellKind::Label) [[unlikely]]
      releaseLabel();
    cells_.store(kind, format, value);
    return true;
  }
  /// A label cell of `text`, which holds its alignment prefix.
  [[gnu::always_inline]] bool putLabel(int row, int col, int format, std::string_view text) {
    if (!cells_.reach(row, col)) return false;
    // Nearly every label lands on a cell that shows none yet: it takes a new number here,
    // and only a cell written again goes the longer way.
    if (cells_.kind() != CellKind::Label) {
      const int number = sheet_.labels.addLabel(text);
      if (number > 0) {
        cells_.store(CellKind::Label, format, number);
        return true;
      }
    }
    return storeLabel(format, {}, text, false);
  }
  /// A formula's cell: a number cell of its result, or for a string formula
  /// (`textResult`) an empty cell until putFormulaText() gives its text; and its compiled
  /// code, when the sheet is kept whole and keeps formulas or the cell shows in the text
  /// format, which shows the formula in the cell itself.
  bool putFormula(int row, int col, int format, double result, bool textResult,
                  std::string_view code) {
    if (!cells_.reach(row, col)) return false;
    if (cells_.kind() == CellKind::Label) [[unlikely]]
      releaseLabel();
    if (textResult) {
      cells_.store(CellKind::Empty, 0, 0);
    } else {
      cells_.store(CellKind::Number, format, result);
    }
    if (sheet_.whole_ && (sheet_.keepFormulas || showsAsText(format))) {
      const uint32_t reference = sheet_.formulas_.addShared({}, code);
      if (reference != TextPool::kNoReference) cells_.setFormula(reference);
    }
    return true;
  }
  /// The text of a string formula, shown as a left-aligned label; the cell keeps its
  /// formula.
  bool putFormulaText(int row, int col, int format, std::string_view text) {
    if (!cells_.reach(row, col)) return false;
    return storeLabel(format, "'", text, true);
  }

 private:
  /// Whether a cell of `format` shows in the text format: its own, or with every format
  /// the sheet's default (as far as the file has given it yet; WINDOW1 comes before the
  /// cells).
  bool showsAsText(int format) const {
    return isTextFormat(sheet_.everyFormat ? sheet_.shownFormat(format) : format);
  }
  /// The label number the cell at hand shows; 0 when it shows none.
  int heldLabel() const {
    if (cells_.kind() != CellKind::Label) return 0;
    const double value = cells_.value();
    if (!(value >= 1 && value <= sheet_.labels.labelCount())) return 0;
    return static_cast<int>(value);
  }
  [[gnu::noinline]] void releaseLabel() { sheet_.labels.releaseLabel(heldLabel()); }
  [[gnu::noinline]] bool storeLabel(int format, std::string_view front, std::string_view text,
                                    bool keepFormula) {
    int number = heldLabel();
    const bool kept = number > 0 ? sheet_.labels.replaceLabel(number, front, text)
                                 : (number = sheet_.labels.addLabel(front, text)) > 0;
    if (!kept) {
      // Rather a cell that shows nothing than one that points at a label that is not there.
      sheet_.labels.releaseLabel(number);
      cells_.store(CellKind::Empty, 0, 0);
      return false;
    }
    if (keepFormula) {
      cells_.storeKeepingFormula(CellKind::Label, format, number);
    } else {
      cells_.store(CellKind::Label, format, number);
    }
    return true;
  }

  Worksheet& sheet_;
  CellStore::Writer cells_;
};

}  // namespace gridly
