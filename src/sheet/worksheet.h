#pragma once
// Worksheet: the one sheet being viewed. Where it lies (extent, bounds), its cells as read
// from the file, the label texts, the name and widths of every column, and what else the
// file says about the sheet: the columns it hides, its author's window, its range names.
// The reader fills it; the formatter makes a cell's display text when the cell is drawn
// or written; the viewer and the range writer read it.
//
// Whatever the mode, the cells are kept in one store (CellStore) that takes memory only
// for the cells the file has: the default mode's 2500-cell cut and its label limit are
// rules of the load that fill it, not another kind of sheet. A sheet loaded with
// everything the file holds (keptWhole) also keeps its cells' formulas.
//
// Invariant: the cells and columns are sized to `extent`; `bounds` lies inside `extent`
// once a file is shown. Every accessor is safe outside `extent`: reads give an empty cell
// or width 0, and writes are ignored, so no caller can reach outside the sheet.

#include <bitset>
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
  /// The last width above 0 the column's texts were made at (0: none). A number's text
  /// stays as it was when its column is narrowed to 0, so a column 0 wide shows its
  /// texts as they were at this width.
  int formattedWidth = 8;

  /// The width the file gives, before the sheet is shown: the texts are first made at it.
  void setFileWidth(int fileWidth) {
    width = fileWidth;
    originalWidth = static_cast<uint8_t>(fileWidth);
    formattedWidth = fileWidth > 0 ? fileWidth : 0;
  }
  /// A width the user chose while the sheet is shown.
  void setWidth(int newWidth) {
    width = newWidth;
    if (newWidth > 0) formattedWidth = newWidth;
  }
};

/// The name of column c: A-Z, then AA, AB ... IV.
std::string columnNameFor(int col);

/// The label texts of the current file, numbered from 1, each with its alignment prefix.
/// A number given back (its cell was written again) is handed out again before any new
/// one, so that a file that writes the same cells over and over never fills the table.
class LabelTable {
 public:
  /// Labels a sheet within the cell limit keeps: one for each of its cells.
  static constexpr int kCapacity = 2500;
  /// Labels a sheet kept whole keeps: one for each cell of the largest sheet.
  static constexpr int kWholeSheetCapacity = 256 * 8192;

  LabelTable() = default;
  /// A copy holds the same labels under the same numbers.
  LabelTable(const LabelTable& other);
  LabelTable& operator=(const LabelTable& other);
  LabelTable(LabelTable&&) noexcept = default;
  LabelTable& operator=(LabelTable&&) noexcept = default;

  /// Keeps a text and returns its number: one given back, else the next new one; 0 when
  /// the table is full (nothing stored).
  int addLabel(std::string_view text) { return addLabel({}, text); }
  /// As addLabel(text), for the text `front` followed by `text`.
  int addLabel(std::string_view front, std::string_view text) {
    if (!freed_.empty()) {
      const int number = freed_.back();
      if (!replaceLabel(number, front, text)) return 0;
      freed_.pop_back();
      return number;
    }
    if (count_ >= capacity_) return 0;
    const auto count = static_cast<size_t>(count_);
    if (count == startChunks_.size() * kStartsPerChunk && !newStartChunk()) return 0;
    const uint32_t start = texts_.addShared(front, text);
    if (start == TextPool::kNoReference) return 0;
    startChunks_.back()[count % kStartsPerChunk] = start;
    return ++count_;
  }
  /// Gives label `number` (1..labelCount) the text `front` + `text` instead of its own;
  /// false, and the label as it was, when the text cannot be kept or there is no such label.
  bool replaceLabel(int number, std::string_view front, std::string_view text);
  /// Gives a number back for a later label: its cell no longer shows it. Ignored for a
  /// number outside 1..labelCount.
  void releaseLabel(int number) {
    if (number >= 1 && number <= count_) freed_.push_back(number);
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
  void shrink() {
    startChunks_.shrink_to_fit();
    freed_.shrink_to_fit();
  }
  /// The highest number handed out: every label cell's number is 1..labelCount.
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
  std::vector<int> freed_;              ///< numbers given back, to be handed out again
  int count_ = 0;
  int capacity_ = kCapacity;
};

/// How its author left the sheet on the screen, as the file's window record says (1-2-3's
/// WINDOW1, Symphony's first SHEET window). The places are the file's own, 0-based: they
/// may lie outside the sheet, and whoever uses them clamps them.
struct AuthorWindow {
  int cursorCol = 0;
  int cursorRow = 0;
  /// The first column and row of the window's part that scrolls (right of and below the
  /// titles).
  int leftCol = 0;
  int topRow = 0;
  /// Columns and rows kept on the screen as titles (0: none), and where they start.
  int titleCols = 0;
  int titleRows = 0;
  int titleLeftCol = 0;
  int titleTopRow = 0;
  bool operator==(const AuthorWindow&) const = default;
};

/// A name the file gives a range of cells, and the range's corners (0-based).
struct RangeName {
  std::string name;  ///< the bytes of the file's name, up to its terminating NUL
  SheetBounds range;
  bool operator==(const RangeName&) const = default;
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

  /// What else the file says of the sheet, kept whatever the mode; the default mode shows
  /// none of it. The columns the file hides (HIDCOL), by column number:
  std::bitset<kLastWholeCol + 1> hiddenColumns;
  /// Where its author left the window; nullopt when the file has no window record.
  std::optional<AuthorWindow> authorWindow;
  /// The file's range names, in the order the file gives them.
  std::vector<RangeName> rangeNames;

  /// Discards all cells, formulas and columns and makes them anew for `newExtent`: cells
  /// empty, widths 8, names by the column rule; extent and bounds set to it. The cells
  /// take room only as they are stored. An inverted extent gives an empty sheet.
  void sizeWorksheet(const SheetBounds& newExtent);
  /// As sizeWorksheet, for a sheet that keeps everything the file holds: `newExtent` is
  /// kept inside A1..IV8192, and the sheet keeps formulas.
  void sizeWholeSheet(const SheetBounds& newExtent);
  /// The sheet was sized by sizeWholeSheet: it is shown with everything the file holds.
  bool keptWhole() const { return whole_; }

  /// The format byte a cell of `format` shows in where every format is shown as the
  /// spreadsheet showed it: its own, or the sheet's default format (see shownFormat in
  /// cell_record.h).
  int shownFormat(int format) const { return gridly::shownFormat(format, defaultFormat); }

  /// The cell at (row, col); an empty cell outside extent.
  CellRecord cell(int row, int col) const {
    if (!inExtent(row, col)) return {};
    return store_.get(row, col);
  }
  /// Stores a cell; ignored outside extent. The cell has no formula afterwards.
  void setCell(int row, int col, const CellRecord& record) {
    if (inExtent(row, col)) store_.put(row, col, record);
  }
  /// Keeps the compiled formula (the FORMULA record's bytes from 15 on) of a cell of a
  /// sheet kept whole; the cell's result is stored by setCell before. Ignored outside
  /// extent, for a sheet within the cell limit, which keeps no formulas, and while
  /// keepFormulas is off.
  void setFormula(int row, int col, std::string_view compiled);
  /// The compiled formula of the cell; nullopt when it has none. Valid until the sheet is
  /// sized anew.
  std::optional<std::string_view> formula(int row, int col) const;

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

  /// Blocks of cells the sheet has made (what its cells cost).
  size_t cellBlocks() const { return store_.blockCount(); }

  /// Stores the cells of a run of records, for the reader (worksheet_loader.h).
  class Loader;

 private:
  void size(const SheetBounds& newExtent, bool whole);
  void makeColumns();
  bool inExtent(int row, int col) const { return !columns_.empty() && extent.contains(row, col); }

  bool whole_ = false;
  std::vector<Column> columns_;
  CellStore store_;
  TextPool formulas_;
};

}  // namespace gridly
