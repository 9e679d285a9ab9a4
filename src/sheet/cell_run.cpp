// The loop that stores a run of cell records. A full sheet is two million records, nearly
// all of them in such runs, so the loop holds everything it reads and updates in locals
// (the sheet's extent, the seen rectangle, the count, the formula waiting for its text)
// and stores through a Worksheet::Loader. The default mode and a sheet kept whole go
// through the same loop: what differs is whether formulas are read and where the extent
// lies, both settled before the run. The loop is made once for each mode, so that the
// default mode's pays nothing for the formulas it passes over.

#include "sheet/record_decoder.h"
#include "sheet/record_fields.h"
#include "sheet/worksheet_loader.h"

namespace gridly {

namespace {

namespace rec = worksheet_record;
namespace field = record_fields;

// The shortest body that holds the fields the run takes from a record of `type`; 0 for a
// record the run does not take. Without formulas, their records are left to the general
// way, which passes them over.
template <bool kFormulas>
size_t runSizeOf(int type) {
  switch (type) {
    case rec::kInteger:
      return field::kIntegerSize;
    case rec::kNumber:
      return field::kNumberSize;
    case rec::kLabel:
      return field::kLabelSize;
    case rec::kFormula:
      return kFormulas ? field::kNumberSize : 0;
    case rec::kString:
      return kFormulas ? field::kLabelSize : 0;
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

size_t RecordDecoder::storeRun(const char* data, size_t size, size_t keep) {
  return showAll_ ? storeRunOf<true>(data, size, keep) : storeRunOf<false>(data, size, keep);
}

template <bool kFormulas>
size_t RecordDecoder::storeRunOf(const char* data, size_t size, size_t keep) {
  Worksheet::Loader loader(sheet_);
  // The default mode's extent is the cut RANGE; a sheet kept whole takes every cell of the
  // format's area, declared or not.
  const SheetBounds& b = sheet_.extent;
  const int firstRow = b.firstRow, lastRow = b.lastRow, firstCol = b.firstCol, lastCol = b.lastCol;
  int seenFirstRow = seen_.firstRow, seenLastRow = seen_.lastRow;
  int seenFirstCol = seen_.firstCol, seenLastCol = seen_.lastCol;
  int count = recordCount_;
  int cut = cellsCut_;
  bool pending = stringPending_;
  int pendingRow = pendingRow_, pendingCol = pendingCol_;
  size_t used = 0;
  while (size - used > keep && size - used >= rec::kHeaderSize) {
    const char* at = data + used;
    const int type = field::unsignedWordAt(at, 0);
    const size_t length = field::unsignedWordAt(at, 2);
    const size_t needed = runSizeOf<kFormulas>(type);
    // Another record, or one not all here yet: the general way decides.
    if (needed == 0 || length > size - used - rec::kHeaderSize) break;
    used += rec::kHeaderSize + length;
    ++count;
    // A STRING record belongs to the formula just before it, and to no later one.
    const bool textAwaited = pending;
    if constexpr (kFormulas) pending = false;
    // Too short for its fields: passed over, and not seen.
    if (length < needed) continue;
    const char* body = at + rec::kHeaderSize;
    const int col = field::wordAt(body, 1);
    const int row = field::wordAt(body, 3);
    if (kFormulas && type == rec::kString) {
      if (textAwaited && row == pendingRow && col == pendingCol &&
          !loader.putFormulaText(row, col, field::byteAt(body, 0), textOf(body, length))) {
        dropCell();
      }
      continue;
    }
    if (row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol) {
      const int format = field::byteAt(body, 0);
      switch (type) {
        case rec::kInteger:
          if (!loader.putValue(row, col, CellKind::Integer, format, field::wordAt(body, 5))) {
            dropCell();
          }
          break;
        case rec::kNumber:
          if (!loader.putValue(row, col, CellKind::Number, format, field::realAt(body, 5))) {
            dropCell();
          }
          break;
        case rec::kLabel:
          if (!loader.putLabel(row, col, format, textOf(body, length))) dropCell();
          break;
        case rec::kFormula: {
          // A formula's cell is its result, placed, limited and counted as a NUMBER record
          // with the same bytes would be. A STRING record right after it for the same cell
          // makes it a string formula whatever its result says (some programs leave 0
          // there); the result's own mark of a string formula leaves the cell empty until
          // that text comes, and for good if none comes.
          const double result = field::realAt(body, 5);
          if (loader.putFormula(row, col, format, result, isStringResult(result),
                                codeOf(body, length))) {
            pending = true;
            pendingRow = row;
            pendingCol = col;
          } else {
            dropCell();
          }
          break;
        }
        default:
          break;
      }
    } else if (!kFormulas && inWholeFormatArea(row, col)) {
      // What the default mode cuts away, the user is told of after the sheet is shown.
      ++cut;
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
  cellsCut_ = cut;
  stringPending_ = pending;
  pendingRow_ = pendingRow;
  pendingCol_ = pendingCol;
  seen_ = {static_cast<int16_t>(seenFirstRow), static_cast<int16_t>(seenLastRow),
           static_cast<int16_t>(seenFirstCol), static_cast<int16_t>(seenLastCol)};
  return used;
}

template size_t RecordDecoder::storeRunOf<true>(const char*, size_t, size_t);
template size_t RecordDecoder::storeRunOf<false>(const char*, size_t, size_t);

}  // namespace gridly
