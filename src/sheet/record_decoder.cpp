#include "sheet/record_decoder.h"

#include <cstdint>
#include <cstring>

#include "sheet/range_limit.h"
#include "sheet/record_fields.h"
#include "sheet/sheet_records.h"

namespace gridly {

namespace {

namespace rec = worksheet_record;

// The version word of Symphony 1.0 files.
constexpr int kSymphonyVersion = 0x0405;

// Every place the format has room for: A1..IV8192.
constexpr SheetBounds kWholeFormatArea{0, Worksheet::kLastWholeRow, 0, Worksheet::kLastWholeCol};

// Body sizes below which a record lacks the fields the reader uses; such a record is passed
// over like an unknown one.
constexpr size_t kRangeSize = 8;
constexpr size_t kWindow1Size = 5;
constexpr size_t kWindow1WidthSize = 8;
constexpr size_t kColw1Size = 3;

// Symphony's WINDOW record: where its fields lie, and the type of a sheet window.
constexpr size_t kWindowFormatAt = 20;
constexpr size_t kWindowWidthAt = 22;
constexpr size_t kWindowTypeAt = 79;
constexpr uint8_t kSheetWindow = 0;

uint8_t byteAt(std::string_view bytes, size_t offset) {
  return record_fields::byteAt(bytes.data(), offset);
}

int16_t wordAt(std::string_view bytes, size_t offset) {
  return record_fields::wordAt(bytes.data(), offset);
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
  if (places > 0) mask.append(".").append(twelve, 0, static_cast<size_t>(places));
  return mask.size() > 16 ? mask.substr(mask.size() - 16) : mask;
}

bool isStringResult(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  return (bits >> 52) == 0x7FF && (bits & kFraction) != 0;
}

// One record from `at`, of which `available` bytes are there; what it took, or 0 when the
// record is not whole yet.
size_t RecordDecoder::decodeOne(const char* at, size_t available) {
  if (available < rec::kHeaderSize) return 0;
  const std::string_view header(at, rec::kHeaderSize);
  // The length field is a byte count: read unsigned, so that a body of 32768 bytes or more
  // is still passed over whole instead of giving a negative length.
  const size_t bodyLength = static_cast<uint16_t>(wordAt(header, 2));
  const int type = wordAt(header, 0);
  if (recordCount_ == 0 && !knownType(type)) {
    // The first record's type alone gives a file that is no worksheet away, whatever its
    // length field claims (the bytes of a text file make a huge one).
    decode(type, {});
    return rec::kHeaderSize;
  }
  if (available - rec::kHeaderSize < bodyLength) return 0;
  decode(type, std::string_view(at + rec::kHeaderSize, bodyLength));
  return rec::kHeaderSize + bodyLength;
}

size_t RecordDecoder::readWorksheetRecords(std::string_view bytes, size_t keep, bool& stalled) {
  // Nearly every record of a large file is a cell record, and those come in long runs:
  // each run goes through a loop of its own, the other records one by one the general way
  // (they may change the bounds, end the file or be the first one).
  stalled = false;
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t used = 0;
  while (!finished() && size - used > keep) {
    if (rangeRead_ && recordCount_ > 0) {
      used += storeRun(data + used, size - used, keep);
      if (size - used <= keep) break;
    }
    const size_t taken = decodeOne(data + used, size - used);
    if (taken == 0) {
      stalled = true;
      break;
    }
    used += taken;
  }
  return used;
}

void RecordDecoder::finish() {
  if (invalid_) return;
  // Not even its first record is whole: a file of a few bytes, or none, is no worksheet.
  if (recordCount_ == 0) {
    fail("Invalid beginning of file.  Is this really a WKS/WK1 file?");
    return;
  }
  if (showAll_ && defaultWidth_ != 0) {
    for (int col = sheet_.extent.firstCol; col <= sheet_.extent.lastCol; ++col) {
      Column* column = sheet_.column(col);
      if (column == nullptr || (col >= 0 && col <= Worksheet::kLastWholeCol && ownWidth_[col])) {
        continue;
      }
      column->setFileWidth(defaultWidth_);
    }
  }
  if (droppedCells_ > 0) {
    dropNotice_ = "Not enough memory: " + std::to_string(droppedCells_) +
                  (droppedCells_ == 1 ? " cell is" : " cells are") + " left empty";
    lines_.print(dropNotice_);
  }
}

void RecordDecoder::decode(int type, std::string_view body) {
  ++recordCount_;
  // Later records of any type are passed over: files carry many kinds the viewer does not
  // need. Only as the very first record does a strange type give the file away.
  if (recordCount_ == 1 && !knownType(type)) {
    fail("Invalid beginning of file.  Is this really a WKS/WK1 file?");
    return;
  }
  stringPending_ = false;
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
    case rec::kWindow:
      if (showAll_ || sheet_.version == kSymphonyVersion) applyWindow(body);
      break;
    case rec::kFormula:
      // The default mode shows no formula; the user is told afterwards how many there were.
      if (!showAll_ && rangeRead_ && body.size() >= record_fields::kCellHeaderSize &&
          inWholeFormatArea(wordAt(body, 3), wordAt(body, 1))) {
        ++formulasPassedOver_;
      }
      break;
    case rec::kHiddenColumns:
      applyHiddenColumns(body);
      break;
    case rec::kName:
    case rec::kSymphonyName:
      applyName(body);
      break;
    default:
      // The cell records that reach here are those no run of cells could take: ahead of
      // the file's RANGE record (they would land in grids made for another sheet), and by
      // default every STRING record. They are dropped and not seen; so are the formulas.
      break;
  }
}

void RecordDecoder::checkVersion(std::string_view body) {
  const char* version = nullptr;
  if (body == std::string_view("\x04\x04", 2)) version = "1.x";
  if (body == std::string_view("\x06\x04", 2)) version = "2.x";
  // Symphony 1.0 lays its sheet out in the same records, so a viewer that shows everything
  // reads it too, and so do the exports; its windows are the one thing of its own that the
  // sheet needs.
  if (body == std::string_view("\x05\x04", 2) && (showAll_ || sheet_.readSymphony)) {
    version = "1.x Symphony";
  }
  if (!version) {
    fail("Invalid file version.  Has to be WKS/WK1/Symphony file");
    return;
  }
  sheet_.version = static_cast<uint16_t>(wordAt(body, 0));
  lines_.print(std::string("Version ") + version + " spreadsheet");
}

void RecordDecoder::applyRange(std::string_view body) {
  const int firstCol = wordAt(body, 0);
  const int firstRow = wordAt(body, 2);
  const int lastCol = wordAt(body, 4);
  const int lastRow = wordAt(body, 6);
  const RangeLimit limit = showAll_ ? limitWholeRange(firstCol, firstRow, lastCol, lastRow)
                                    : limitRange(firstCol, firstRow, lastCol, lastRow);
  if (showAll_) {
    // Only a rectangle past the format's own limits is cut, which says nothing a user
    // needs to hear before the sheet appears. The sheet takes every cell inside those
    // limits, also one the file did not declare: what it declared is only where the
    // sheet's bounds start before the cells narrow them.
    sheet_.sizeWholeSheet(kWholeFormatArea);
    sheet_.bounds = limit.extent;
  } else {
    if (limit.cut) {
      lines_.print("Program can only handle about " + std::to_string(RangeLimit::kMaxCells) +
                   " cells.  You've got " + std::to_string(limit.requestedCells) +
                   ".  Redimensioning...");
    }
    sheet_.sizeWorksheet(limit.extent);
  }
  rangeRead_ = true;
  ownWidth_.reset();
  lines_.print("Spreadsheet defined as having " + std::to_string(limit.definedRows) + " rows, " +
               std::to_string(limit.definedCols) + " cols");
}

void RecordDecoder::setDefaultFormat(int format) {
  sheet_.defaultFormat = format;
  sheet_.defaultDigits = sheet_.defaultFormat & 0x0F;
  sheet_.defaultMask = defaultMaskFor(sheet_.defaultDigits);
}

void RecordDecoder::applyWindow1(std::string_view body) {
  setDefaultFormat(byteAt(body, 4));
  if (const std::optional<AuthorWindow> window = window1Of(body)) sheet_.authorWindow = window;
  if (showAll_ && body.size() >= kWindow1WidthSize) {
    const int width = wordAt(body, 6);
    if (width >= 1 && width <= kWidestDefault) defaultWidth_ = width;
  }
}

void RecordDecoder::applyWindow(std::string_view body) {
  // A record too short to say its type cannot be told for a sheet window.
  const bool sheetWindow =
      body.size() > kWindowTypeAt && byteAt(body, kWindowTypeAt) == kSheetWindow;
  // The sheet is shown as its first SHEET window shows it; the widths of every other
  // window (a second view of the sheet, a document, a graph) are that window's own.
  widthsApply_ = sheetWindow && !sheetWindowSeen_;
  if (!widthsApply_) return;
  sheetWindowSeen_ = true;
  setDefaultFormat(byteAt(body, kWindowFormatAt));
  sheet_.authorWindow = symphonyWindowOf(body);
  const int width = wordAt(body, kWindowWidthAt);
  if (width >= 1 && width <= kWidestDefault) defaultWidth_ = width;
}

void RecordDecoder::applyColumnWidth(std::string_view body) {
  // Only a Symphony file's windows (read as a sheet kept whole or as Symphony) make this
  // false: then the widths that follow are another window's.
  if (!widthsApply_) return;
  const int col = wordAt(body, 0);
  // After the 20-column cut the file still gives widths for the columns that were dropped.
  Column* column = sheet_.column(col);
  if (!column) return;
  column->setFileWidth(byteAt(body, 2));
  if (col >= 0 && col <= Worksheet::kLastWholeCol) ownWidth_.set(static_cast<size_t>(col));
}

void RecordDecoder::applyHiddenColumns(std::string_view body) {
  if (const auto hidden = hiddenColumnsOf(body)) sheet_.hiddenColumns = *hidden;
}

void RecordDecoder::applyName(std::string_view body) {
  if (std::optional<RangeName> name = rangeNameOf(body)) {
    sheet_.rangeNames.push_back(std::move(*name));
  }
}

void RecordDecoder::fail(const char* reason) {
  failure_ = reason;
  lines_.print(reason);
  lines_.print("**** Screwed up...");
  invalid_ = true;
}

}  // namespace gridly
