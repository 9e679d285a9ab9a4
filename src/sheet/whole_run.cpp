// The loop that stores a run of cell records into a sheet kept whole. A full sheet is two
// million records, nearly all of them in such runs, so the loop holds everything it reads
// and updates in locals (the sheet's bounds, the seen rectangle, the count, the string
// formula waiting for its text) and stores through a Worksheet::Loader.

#include "sheet/record_decoder.h"
#include "sheet/record_fields.h"
#include "sheet/whole_sheet_loader.h"

namespace gridly {

namespace {

namespace rec = worksheet_record;
namespace field = record_fields;

// The shortest body that holds the fields the run takes from a record of `type`; 0 for a
// record the run does not take.
size_t wholeRunSizeOf(int type) {
  switch (type) {
    case rec::kInteger:
      return field::kIntegerSize;
    case rec::kNumber:
    case rec::kFormula:
      return field::kNumberSize;
    case rec::kLabel:
    case rec::kString:
      return field::kLabelSize;
    default:
      return 0;
  }
}

// A body's text: from the cell header up to the terminating NUL, its last byte.
std::string_view textOf(const char* body, size_t length) {
  return {body + field::kCellHeaderSize, field::textLength(length)};
}

// A formula's compiled code: as long as its own length field says, or as much of it as the
// body holds.
std::string_view codeOf(const char* body, size_t length) {
  if (length <= field::kFormulaCodeAt) return {};
  const size_t given = field::unsignedWordAt(body, field::kFormulaLengthAt);
  const size_t held = length - field::kFormulaCodeAt;
  return {body + field::kFormulaCodeAt, given < held ? given : held};
}

}  // namespace

size_t RecordDecoder::storeWholeRun(const char* data, size_t size, size_t keep) {
  Worksheet::Loader loader(sheet_);
  // A sheet kept whole takes every cell of the format's area, declared or not.
  const SheetBounds& b = sheet_.extent;
  const int firstRow = b.firstRow, lastRow = b.lastRow, firstCol = b.firstCol, lastCol = b.lastCol;
  int seenFirstRow = seen_.firstRow, seenLastRow = seen_.lastRow;
  int seenFirstCol = seen_.firstCol, seenLastCol = seen_.lastCol;
  int count = recordCount_;
  bool pending = stringPending_;
  int pendingRow = pendingRow_, pendingCol = pendingCol_;
  size_t used = 0;
  while (size - used > keep && size - used >= rec::kHeaderSize) {
    const char* at = data + used;
    const int type = field::unsignedWordAt(at, 0);
    const size_t length = field::unsignedWordAt(at, 2);
    const size_t needed = wholeRunSizeOf(type);
    if (needed == 0 || length > size - used - rec::kHeaderSize) break;
    used += rec::kHeaderSize + length;
    ++count;
    // A STRING record belongs to the string formula just before it, and to no later one.
    const bool textAwaited = pending;
    pending = false;
    // Too short for its fields: passed over, and not seen.
    if (length < needed) continue;
    const char* body = at + rec::kHeaderSize;
    const int format = field::byteAt(body, 0);
    const int col = field::wordAt(body, 1);
    const int row = field::wordAt(body, 3);
    if (type == rec::kString) {
      if (textAwaited && row == pendingRow && col == pendingCol) {
        loader.putFormulaText(row, col, format, textOf(body, length));
      }
      continue;
    }
    if (row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol) {
      switch (type) {
        case rec::kInteger:
          loader.putValue(row, col, CellKind::Integer, format, field::wordAt(body, 5));
          break;
        case rec::kNumber:
          loader.putValue(row, col, CellKind::Number, format, field::realAt(body, 5));
          break;
        case rec::kLabel:
          loader.putLabel(row, col, format, textOf(body, length));
          break;
        default: {
          // A formula's cell is its result, placed, limited and counted as a NUMBER record
          // with the same bytes would be; a string formula's text comes in the STRING
          // record after it, and until then (for good, if none comes) the cell is empty.
          const double result = field::realAt(body, 5);
          const bool textResult = isStringResult(result);
          if (loader.putFormula(row, col, format, result, textResult, codeOf(body, length)) &&
              textResult) {
            pending = true;
            pendingRow = row;
            pendingCol = col;
          }
          break;
        }
      }
    }
    // Each side moves by itself, and only as far as the extent reaches on that side.
    if (row >= 0) {
      if (col < seenFirstCol && col >= firstCol) seenFirstCol = col;
      if (col > seenLastCol && col <= lastCol) seenLastCol = col;
      if (row < seenFirstRow && row >= firstRow) seenFirstRow = row;
      if (row > seenLastRow && row <= lastRow) seenLastRow = row;
    }
  }
  recordCount_ = count;
  stringPending_ = pending;
  pendingRow_ = pendingRow;
  pendingCol_ = pendingCol;
  seen_ = {static_cast<int16_t>(seenFirstRow), static_cast<int16_t>(seenLastRow),
           static_cast<int16_t>(seenFirstCol), static_cast<int16_t>(seenLastCol)};
  return used;
}

}  // namespace gridly
