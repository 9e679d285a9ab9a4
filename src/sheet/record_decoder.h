#pragma once
// RecordDecoder: acts on the records of one worksheet file, one whole record at a time.
// It checks the version, sizes the sheet by the RANGE record, takes the default format and
// the column widths, stores the integer, number and label cells, and keeps what the file
// says of the sheet besides (hidden columns, the author's window, range names); every
// other record is passed over by its length. It keeps the reader's state for the file: how
// many records were decoded, the rectangle of the cells seen, and whether the file has
// ended (EOF) or turned out not to be a worksheet. Progress and error lines go to the
// loading screen.
//
// What a load keeps follows one of two sets of rules. By default: the RANGE cut to 2500
// cells, at most 2500 labels, no formulas, release 1 and 2 files only. With everything
// shown: no cell limit, every cell inside the format's A1..IV8192 whether the RANGE
// declares it or not (the RANGE only gives the sheet's bounds before its cells narrow
// them), the formulas with their results (a string formula's text from the STRING record
// after it), Symphony 1.0 files (0405h) with the default format and widths of their first
// SHEET window, and the default column width the file gives. Both fill the same sheet
// through the same loop.
//
// Nearly every record of a large file is a cell record in a long run of them; such runs go
// through a loop of their own (storeRun, in cell_run.cpp), every other record through the
// general way, one at a time.

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

#include "sheet/load_lines.h"
#include "sheet/worksheet.h"

namespace gridly {

class TextScreen;

/// The record types the reader acts on or knows to pass over without a word.
namespace worksheet_record {
constexpr int kBof = 0;
constexpr int kEof = 1;
constexpr int kRange = 6;
constexpr int kWindow1 = 7;
constexpr int kColw1 = 8;
constexpr int kInteger = 13;
constexpr int kNumber = 14;
constexpr int kLabel = 15;
constexpr int kFormula = 16;
/// Symphony's record of one window (its name, default format and width, its type).
constexpr int kWindow = 0x32;
/// The text a string formula gave, right after its FORMULA record.
constexpr int kString = 0x33;
/// Length of the type and length fields in front of every body.
constexpr size_t kHeaderSize = 4;
}  // namespace worksheet_record

/// The picture mask for cells in the sheet's default format with `digits` (0-15) decimal
/// places: twelve '#', then a point and up to twelve '#', cut to the last 16 characters.
std::string defaultMaskFor(int digits);

/// Whether a place lies where a sheet kept whole keeps cells: A1..IV8192.
inline bool inWholeFormatArea(int row, int col) {
  return row >= 0 && row <= Worksheet::kLastWholeRow && col >= 0 && col <= Worksheet::kLastWholeCol;
}

/// Whether a formula's result is the mark of a string formula (sign 0, exponent 7FFh, a
/// fraction that is not 0), whose text a STRING record carries.
bool isStringResult(double value);

class RecordDecoder {
 public:
  /// Smallest and largest row and column before any cell was seen.
  static constexpr SheetBounds kNothingSeen{9999, 0, 9999, 0};
  /// Default column widths a file may give; others leave the width of 8.
  static constexpr int kWidestDefault = 240;

  /// Both must outlive the decoder. `showAll`: keep the sheet whole (see above).
  RecordDecoder(Worksheet& sheet, TextScreen& screen, bool showAll = false)
      : sheet_(sheet), lines_(screen), showAll_(showAll) {}

  /// Decodes whole records from the front of `bytes`, one after another, while more than
  /// `keep` bytes are left and the decoder has not finished; returns how many bytes they
  /// took (headers and bodies; a body length counts 0-65535 bytes). `stalled` is set when
  /// it stopped at a record that is not whole yet.
  size_t readWorksheetRecords(std::string_view bytes, size_t keep, bool& stalled);

  /// After the last record of a file read to its end: what only the whole file settles.
  /// The columns without a width of their own take the file's default; a file without a
  /// single whole record is not a worksheet; and cells that could not be kept are told.
  void finish();

  /// The file's EOF record was decoded, or the file is not a worksheet: no more records.
  bool finished() const { return ended_ || invalid_; }
  /// The file is not a worksheet; its two error lines were printed.
  bool invalid() const { return invalid_; }
  /// Why the file is not a worksheet: the first of its error lines; empty while it is one.
  const std::string& failure() const { return failure_; }
  int recordCount() const { return recordCount_; }
  /// The rectangle of the cell records seen, each side widened only within the extent.
  const SheetBounds& seenBounds() const { return seen_; }
  /// Cell records inside the sheet that could not be kept (no memory for them, or no room
  /// for their text); each is left empty.
  int droppedCells() const { return droppedCells_; }
  /// The line that finish() printed about them; empty when every cell was kept.
  const std::string& dropNotice() const { return dropNotice_; }
  /// What the default mode leaves out that a sheet kept whole would show: the formula
  /// records it passes over, and the other cell records it drops for lying outside the
  /// cell limit's grids (or the RANGE), both inside A1..IV8192 and after the RANGE record.
  /// A record that repeats a cell counts again. Always 0 for a sheet kept whole.
  int formulasPassedOver() const { return formulasPassedOver_; }
  int cellsCut() const { return cellsCut_; }

 private:
  size_t decodeOne(const char* at, size_t available);
  void decode(int type, std::string_view body);
  void checkVersion(std::string_view body);
  void applyRange(std::string_view body);
  void applyWindow1(std::string_view body);
  void applyWindow(std::string_view body);
  void applyColumnWidth(std::string_view body);
  void setDefaultFormat(int format);
  void applyHiddenColumns(std::string_view body);
  void applyName(std::string_view body);
  /// The cell records at the front of `data` (of `size` bytes), while more than `keep`
  /// bytes are left: how many bytes they took. A run stops before any other record and
  /// before one that is not whole; the general way takes that one.
  size_t storeRun(const char* data, size_t size, size_t keep);
  /// The loop of storeRun, made for reading formulas or passing them over.
  template <bool kFormulas>
  size_t storeRunOf(const char* data, size_t size, size_t keep);
  void fail(const char* reason);
  /// Counts a cell record that could not be kept; out of line, off the path of the cells
  /// that are.
  [[gnu::noinline]] void dropCell() { ++droppedCells_; }

  Worksheet& sheet_;
  LoadLines lines_;
  const bool showAll_;
  int recordCount_ = 0;
  int droppedCells_ = 0;
  SheetBounds seen_ = kNothingSeen;
  int formulasPassedOver_ = 0;
  int cellsCut_ = 0;
  bool rangeRead_ = false;
  bool ended_ = false;
  bool invalid_ = false;

  // The string formula just read, waiting for its STRING record (which must come next).
  bool stringPending_ = false;
  int pendingRow_ = 0;
  int pendingCol_ = 0;

  // Column widths of a sheet kept whole: the file's default, and the columns that have a
  // width of their own.
  int defaultWidth_ = 0;
  std::bitset<Worksheet::kLastWholeCol + 1> ownWidth_;
  // Symphony: whether the COLW1 records that follow belong to the window whose settings
  // the sheet takes (the first SHEET window), and whether that window has been met.
  bool widthsApply_ = true;
  bool sheetWindowSeen_ = false;
  std::string failure_;
  std::string dropNotice_;
};

}  // namespace gridly
