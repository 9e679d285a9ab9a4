#pragma once
// Worksheet: the one sheet being viewed. Where it lies (extent, bounds), its cells as read
// from the file, the label texts, the display text of every cell and the name and widths of
// every column. The reader fills it, the formatter writes its display texts, the viewer and
// the range writer read it.
//
// A sheet is held in one of two ways. Sized by sizeWorksheet it is the small sheet of the
// cell limit: a grid of cells and a grid of display texts for every place of `extent`,
// the texts made once and kept. Sized by sizeWholeSheet it is kept whole, up to the
// format's own limits: only the cells the file has take memory, the sheet keeps formulas
// beside their results, and no display texts are kept (they are made when a cell is drawn
// or written, see the formatter).
//
// Invariant: the cells, texts and columns are sized to `extent`; `bounds` lies inside
// `extent` once a file is shown. Every accessor is safe outside `extent`: reads give an
// empty cell, an empty text or width 0, and writes are ignored, so no caller can reach
// outside the grids.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/cell_record.h"
#include "sheet/cell_store.h"
#include "sheet/text_pool.h"

namespace gridly {

struct Column {
  std::string name;
  int width = 8;              ///< current display width; the user changes it
  uint8_t originalWidth = 8;  ///< as the file gave it
  /// A sheet kept whole: the last width above 0 at which the column's texts were made (0:
  /// none). A kept text stays as it was when its column is narrowed to 0, and texts made
  /// on demand must say the same.
  int formattedWidth = 0;
};

/// The name of column c: A-Z, then AA, AB ... IV.
std::string columnNameFor(int col);

/// The label texts of the current file, numbered from 1, each with its alignment prefix.
class LabelTable {
 public:
  /// Labels a sheet within the cell limit keeps.
  static constexpr int kCapacity = 2500;
  /// Labels a sheet kept whole keeps: one for each cell of the largest sheet. Only
  /// records that repeat a cell can ask for more.
  static constexpr int kWholeSheetCapacity = 256 * 8192;

  LabelTable() = default;
  /// A copy holds the same labels under the same numbers.
  LabelTable(const LabelTable& other);
  LabelTable& operator=(const LabelTable& other);
  LabelTable(LabelTable&&) noexcept = default;
  LabelTable& operator=(LabelTable&&) noexcept = default;

  /// Appends a text and returns its number; 0 when the table is full (nothing stored).
  int addLabel(std::string_view text) { return addLabel({}, text); }
  /// As addLabel(text), for the text `front` followed by `text`.
  int addLabel(std::string_view front, std::string_view text) {
    if (count_ >= capacity_) return 0;
    const auto count = static_cast<size_t>(count_);
    if (count == startChunks_.size() * kStartsPerChunk && !newStartChunk()) return 0;
    const uint32_t start = texts_.addShared(front, text);
    if (start == TextPool::kNoReference) return 0;
    startChunks_.back()[count % kStartsPerChunk] = start;
    return ++count_;
  }
  /// Empties the table, with room for `capacity` labels; the memory stays for the labels
  /// to come (see BulkArena).
  void clearLabels(int capacity = kCapacity);
  /// Gives back the memory that no label added since the last clear needed.
  void trimMemory() {
    texts_.trimMemory();
    startArena_.trim();
  }
  /// Gives back the memory of the room not used (kept for the callers that expect to; the
  /// table only ever takes room as labels come).
  void shrink() { startChunks_.shrink_to_fit(); }
  int labelCount() const { return count_; }
  int capacity() const { return capacity_; }
  /// Label number n (1-based); the empty text for a number outside 1..labelCount. The text
  /// stays valid until the table is cleared.
  std::string_view label(int number) const {
    if (number < 1 || number > count_) return {};
    const auto index = static_cast<size_t>(number - 1);
    return texts_.at(startChunks_[index / kStartsPerChunk][index % kStartsPerChunk]);
  }

 private:
  // Where each text starts in the pool, in chunks that never move: a table of a million
  // labels grows without copying itself.
  static constexpr size_t kStartsPerChunk = 16384;
  bool newStartChunk();

  TextPool texts_;
  BulkArena startArena_{kStartsPerChunk * sizeof(uint32_t)};
  std::vector<uint32_t*> startChunks_;  ///< into startArena_
  int count_ = 0;
  int capacity_ = kCapacity;
};

class Worksheet {
 public:
  /// The largest sheet the format describes: 256 columns (A-IV) by 8192 rows.
  static constexpr int kLastWholeRow = 8191;
  static constexpr int kLastWholeCol = 255;

  SheetBounds extent;
  SheetBounds bounds;
  LabelTable labels;
  int defaultFormat = -1;  ///< the sheet's default format byte (0-255); -1: the file gives none
  int defaultDigits = 0;
  std::string defaultMask;
  int version = 0;  ///< the file's version word (0404h, 0405h, 0406h); 0 before a BOF record
  /// A sheet kept whole keeps its cells' compiled formulas, for the status line. Whoever
  /// only writes the sheet out (an export) needs none, and the formulas of a large sheet
  /// take more memory than its cells; those of cells in the text format, which show their
  /// formula, are kept all the same. Kept from file to file.
  bool keepFormulas = true;
  /// Cells show as their spreadsheet showed them, in every format a file can give them
  /// (the formatter's full set), and the text of a release 2 or Symphony file is read in its
  /// own character set; off, the classic set of formats and code page 437. Set with /ALL,
  /// by whoever loads the sheet; kept from file to file.
  bool everyFormat = false;
  /// With everyFormat: release 2 and Symphony files keep their text in LICS. Off for files
  /// that were written with code page 437 text all the same.
  bool licsText = true;
  /// Symphony 1.0 files (0405h) are read in the default mode too, with the cell limit, as
  /// a sheet kept whole always reads them. The viewer's default mode keeps to the releases
  /// it has always read; the exports read them. Kept from file to file.
  bool readSymphony = false;

  /// Discards all cells, texts and columns and makes them anew for `newExtent`: cells
  /// empty, texts empty, widths 8, names by the column rule; extent and bounds set to it.
  /// The grids take room for every place of the extent. An inverted extent gives empty
  /// grids.
  void sizeWorksheet(const SheetBounds& newExtent);
  /// As sizeWorksheet, for a sheet kept whole: `newExtent` must lie inside A1..IV8192,
  /// the cells take room only as they are stored, and no display texts are kept.
  void sizeWholeSheet(const SheetBounds& newExtent);
  /// The sheet was sized by sizeWholeSheet.
  bool keptWhole() const { return whole_; }

  /// The cell at (row, col); an empty cell outside extent.
  CellRecord cell(int row, int col) const {
    if (!inExtent(row, col)) return {};
    return whole_ ? store_.get(row, col) : cells_[indexOf(row, col)];
  }
  /// Stores a cell; ignored outside extent. The cell has no formula afterwards.
  void setCell(int row, int col, const CellRecord& record) {
    if (!inExtent(row, col)) return;
    if (whole_) {
      store_.put(row, col, record);
    } else {
      cells_[indexOf(row, col)] = record;
    }
  }
  /// Keeps the compiled formula (the FORMULA record's bytes from 15 on) of a cell of a
  /// sheet kept whole; the cell's result is stored by setCell before. Ignored outside
  /// extent, for a sheet within the cell limit, which keeps no formulas, and while
  /// keepFormulas is off.
  void setFormula(int row, int col, std::string_view compiled);
  /// The compiled formula of the cell; nullopt when it has none. Valid until the sheet is
  /// sized anew.
  std::optional<std::string_view> formula(int row, int col) const;

  /// The kept display text; always empty for a sheet kept whole (see the formatter).
  const std::string& displayText(int row, int col) const;
  /// Stores a display text; ignored outside extent and for a sheet kept whole.
  void setDisplayText(int row, int col, std::string text);

  /// The column's entry; null outside extent.
  const Column* column(int col) const;
  Column* column(int col);
  /// The current width of a column; 0 outside extent.
  int width(int col) const;
  /// The name of column c (by the rule, also outside extent).
  std::string columnName(int col) const;

  /// Gives back the memory of the last sheet that this one does not need: a sheet keeps
  /// its memory for the next one that is sized, which takes what it needs of it.
  void trimMemory();

  /// Blocks of cells a sheet kept whole has made (what its cells cost).
  size_t cellBlocks() const { return store_.blockCount(); }

  /// Stores a run of cells into a sheet kept whole, for its reader (whole_sheet_loader.h).
  class Loader;

 private:
  void makeColumns();
  bool inExtent(int row, int col) const { return !columns_.empty() && extent.contains(row, col); }
  size_t indexOf(int row, int col) const {
    return static_cast<size_t>(row - extent.firstRow) * extent.colCount() + (col - extent.firstCol);
  }

  bool whole_ = false;
  std::vector<CellRecord> cells_;
  std::vector<std::string> display_;
  std::vector<Column> columns_;
  CellStore store_;
  TextPool formulas_;
};

}  // namespace gridly
