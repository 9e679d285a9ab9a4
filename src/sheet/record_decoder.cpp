#include "sheet/record_decoder.h"

#include <cstdint>
#include <cstring>

#include "platform/text_screen.h"
#include "sheet/range_limit.h"

namespace gridly {

namespace {

namespace rec = worksheet_record;

// Body sizes below which a record lacks the fields the reader uses; such a record is passed
// over like an unknown one.
constexpr size_t kRangeSize = 8;
constexpr size_t kWindow1Size = 5;
constexpr size_t kColw1Size = 3;
constexpr size_t kCellHeaderSize = 5;
constexpr size_t kIntegerSize = kCellHeaderSize + 2;
constexpr size_t kNumberSize = kCellHeaderSize + 8;
// The text and its terminating NUL; a label without even the NUL has no text to take.
constexpr size_t kLabelSize = kCellHeaderSize + 1;

uint8_t byteAt(std::string_view bytes, size_t offset) {
  return static_cast<uint8_t>(bytes[offset]);
}

int16_t wordAt(std::string_view bytes, size_t offset) {
  return static_cast<int16_t>(byteAt(bytes, offset) | byteAt(bytes, offset + 1) << 8);
}

double realAt(std::string_view bytes, size_t offset) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | byteAt(bytes, offset + static_cast<size_t>(i));
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Types that may open a file without making it suspect: the cell, sheet and settings
// records every 1-2-3 release writes near the front.
bool knownType(int type) {
  switch (type) {
    case rec::kBof:
    case rec::kEof:
    case 2:
    case 3:
    case 4:
    case 5:
    case rec::kRange:
    case rec::kWindow1:
    case rec::kColw1:
    case rec::kInteger:
    case rec::kNumber:
    case rec::kLabel:
    case rec::kFormula:
    case 39:
    case 40:
    case 47:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string defaultMaskFor(int digits) {
  const std::string twelve(12, '#');
  const int places = digits < 0 ? 0 : (digits > 12 ? 12 : digits);
  std::string mask = twelve;
  if (places > 0) mask += "." + twelve.substr(0, static_cast<size_t>(places));
  return mask.size() > 16 ? mask.substr(mask.size() - 16) : mask;
}

size_t RecordDecoder::readWorksheetRecord(std::string_view bytes) {
  if (finished() || bytes.size() < rec::kHeaderSize) return 0;
  // The length field is a byte count: read unsigned, so that a body of 32768 bytes or more
  // is still passed over whole instead of giving a negative length.
  const size_t bodyLength = static_cast<uint16_t>(wordAt(bytes, 2));
  const int type = wordAt(bytes, 0);
  if (recordCount_ == 0 && !knownType(type)) {
    // The first record's type alone gives a file that is no worksheet away, whatever its
    // length field claims (the bytes of a text file make a huge one).
    decode(type, {});
    return rec::kHeaderSize;
  }
  if (bytes.size() - rec::kHeaderSize < bodyLength) return 0;
  const std::string_view body = bytes.substr(rec::kHeaderSize, bodyLength);
  if (type == rec::kInteger || type == rec::kNumber || type == rec::kLabel) {
    // Nearly every record of a file is a cell: straight to it, past the general switch.
    ++recordCount_;
    storeCell(type, body);
  } else {
    decode(type, body);
  }
  return rec::kHeaderSize + bodyLength;
}

size_t RecordDecoder::readWorksheetRecords(std::string_view bytes, size_t keep, bool& stalled) {
  // The loop lives here, beside the decoding, so that a file of two million records does
  // not pay a call across files for each of them.
  stalled = false;
  size_t used = 0;
  while (!finished() && bytes.size() - used > keep) {
    const size_t taken = readWorksheetRecord(bytes.substr(used));
    if (taken == 0) {
      stalled = true;
      break;
    }
    used += taken;
  }
  return used;
}

void RecordDecoder::decode(int type, std::string_view body) {
  ++recordCount_;
  switch (type) {
    case rec::kBof:
      checkVersion(body);
      break;
    case rec::kEof:
      ended_ = true;
      break;
    case rec::kRange:
      if (body.size() >= kRangeSize) applyRange(body);
      break;
    case rec::kWindow1:
      if (body.size() >= kWindow1Size) applyWindow1(body);
      break;
    case rec::kColw1:
      if (body.size() >= kColw1Size) applyColumnWidth(body);
      break;
    case rec::kInteger:
    case rec::kNumber:
    case rec::kLabel:
      storeCell(type, body);
      break;
    default:
      // Later records of any type are passed over: files carry many kinds the viewer does
      // not need. Only as the very first record does a strange type give the file away.
      if (recordCount_ == 1 && !knownType(type)) {
        fail("Invalid beginning of file.  Is this really a WKS/WK1 file?");
      }
      break;
  }
}

void RecordDecoder::checkVersion(std::string_view body) {
  const char* version = nullptr;
  if (body == std::string_view("\x04\x04", 2)) version = "1.x";
  if (body == std::string_view("\x06\x04", 2)) version = "2.x";
  if (!version) {
    fail("Invalid file version.  Has to be WKS/WK1/Symphony file");
    return;
  }
  printLine(std::string("Version ") + version + " spreadsheet");
}

void RecordDecoder::applyRange(std::string_view body) {
  const RangeLimit limit =
      limitRange(wordAt(body, 0), wordAt(body, 2), wordAt(body, 4), wordAt(body, 6));
  if (limit.cut) {
    printLine("Program can only handle about " + std::to_string(RangeLimit::kMaxCells) +
              " cells.  You've got " + std::to_string(limit.requestedCells) +
              ".  Redimensioning...");
  }
  sheet_.sizeWorksheet(limit.extent);
  rangeRead_ = true;
  printLine("Spreadsheet defined as having " + std::to_string(limit.definedRows) + " rows, " +
            std::to_string(limit.definedCols) + " cols");
}

void RecordDecoder::applyWindow1(std::string_view body) {
  sheet_.defaultFormat = byteAt(body, 4);
  sheet_.defaultDigits = sheet_.defaultFormat & 0x0F;
  sheet_.defaultMask = defaultMaskFor(sheet_.defaultDigits);
}

void RecordDecoder::applyColumnWidth(std::string_view body) {
  // After the 20-column cut the file still gives widths for the columns that were dropped.
  Column* column = sheet_.column(wordAt(body, 0));
  if (!column) return;
  column->width = byteAt(body, 2);
  column->originalWidth = byteAt(body, 2);
}

// Inline: every cell record of a file passes here, and most of a large file's lie outside
// the sheet and need nothing more than these few tests.
inline void RecordDecoder::storeCell(int type, std::string_view body) {
  const size_t needed =
      type == rec::kInteger ? kIntegerSize : (type == rec::kNumber ? kNumberSize : kLabelSize);
  // A cell ahead of the file's RANGE record would land in grids made for another sheet (the
  // previous file's, or the empty one); it is dropped and does not count as seen.
  if (body.size() < needed || !rangeRead_) return;
  const int col = wordAt(body, 1);
  const int row = wordAt(body, 3);
  if (sheet_.bounds.contains(row, col)) putCell(type, row, col, body);
  widenSeen(row, col);
}

void RecordDecoder::putCell(int type, int row, int col, std::string_view body) {
  CellRecord cell;
  cell.format = byteAt(body, 0);
  if (type == rec::kInteger) {
    cell.kind = CellKind::Integer;
    cell.value = wordAt(body, 5);
  } else if (type == rec::kNumber) {
    cell.kind = CellKind::Number;
    cell.value = realAt(body, 5);
  } else {
    // The text runs up to the terminating NUL, the body's last byte.
    const int number =
        sheet_.labels.addLabel(std::string(body.substr(kCellHeaderSize, body.size() - kLabelSize)));
    // A full table cannot take the text: the cell is left empty rather than pointing at
    // a label that is not there.
    if (number > 0) {
      cell.kind = CellKind::Label;
      cell.value = number;
    } else {
      cell = CellRecord{};
    }
  }
  sheet_.setCell(row, col, cell);
}

void RecordDecoder::widenSeen(int row, int col) {
  if (row < 0) return;
  const SheetBounds& bounds = sheet_.bounds;
  // Each side moves by itself, and only as far as the extent reaches on that side.
  if (col < seen_.firstCol && col >= bounds.firstCol) seen_.firstCol = static_cast<int16_t>(col);
  if (col > seen_.lastCol && col <= bounds.lastCol) seen_.lastCol = static_cast<int16_t>(col);
  if (row < seen_.firstRow && row >= bounds.firstRow) seen_.firstRow = static_cast<int16_t>(row);
  if (row > seen_.lastRow && row <= bounds.lastRow) seen_.lastRow = static_cast<int16_t>(row);
}

void RecordDecoder::fail(const char* reason) {
  failure_ = reason;
  printLine(reason);
  printLine("**** Screwed up...");
  invalid_ = true;
}

void RecordDecoder::printLine(const std::string& line) {
  screen_.writeText(line, true);
  // The rest of the file is still to be read, which can take long: what the user is told
  // reaches the terminal now.
  screen_.flush();
}

}  // namespace gridly
