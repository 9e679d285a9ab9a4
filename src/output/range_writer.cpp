#include "output/range_writer.h"

#include <algorithm>
#include <memory>

#include "format/text_charset.h"
#include "output/chunked_writer.h"
#include "output/destination.h"
#include "output/printer_settings.h"
#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A printout this wide or wider gets the wide set-up string.
constexpr int kWideFrom = 80;

}  // namespace

RangeWriteResult writeRange(const Worksheet& sheet, const PrinterSettings& printer,
                            const RangeDestination& destination, const SheetBounds& block,
                            RangeScope scope, LineLength length,
                            const std::function<void()>& opened) {
  const int rowFrom = block.firstRow;
  const int colFrom = block.firstCol;
  const int rowEnd = std::min<int>(block.lastRow, sheet.bounds.lastRow);
  const int colEnd = std::min<int>(block.lastCol, sheet.bounds.lastCol);
  const bool toPrinter = destination.name == printer.port;

  RangeWriteResult result;
  const std::string& openAs = destination.openAs.empty() ? destination.name : destination.openAs;
  std::unique_ptr<WritableFile> output =
      openDestination(destination.devices, destination.files, openAs,
                      destination.mode == WriteMode::Append, result.message);
  if (output == nullptr) {
    result.status = RangeWriteStatus::NotOpened;
    return result;
  }
  if (opened) opened();

  // A copy into a file of a sheet whose text is LICS is written in UTF-8 where the locale
  // shows UTF-8: code page 437 has no place for many of its letters. Printouts, and copies
  // to a device, get the screen's bytes, which is what a printer takes.
  const bool utf8 =
      destination.utf8 && !toPrinter && !isDeviceName(destination.name) && sheetTextIsLics(sheet);
  ChunkedWriter writer(*output);
  std::string& pending = writer.pending();
  for (int r = rowFrom; r <= rowEnd && writer.ok(); ++r) {
    int widthSum = 0;
    const std::string line = rangeLine(sheet, r, colFrom, colEnd, widthSum, length);
    if (r == rowFrom && toPrinter) {
      pending += widthSum >= kWideFrom ? printer.initWide : printer.initNarrow;
    }
    if (utf8) {
      appendLineUtf8(sheet, r, colFrom, colEnd, length, line, pending);
    } else {
      pending += line;
    }
    pending += kLineEnd;
    writer.flushIfFull();
  }
  if (toPrinter && writer.ok()) {
    pending += scope == RangeScope::WholeSheet ? printer.afterFull : printer.afterPart;
  }
  const bool written = writer.flush();
  // Closed in any case, so that nothing stays open after a failed write.
  const bool closed = output->close();
  if (written && closed) return result;
  result.status = RangeWriteStatus::Incomplete;
  result.message = "Error writing to " + destination.name + "; the output is incomplete";
  return result;
}

}  // namespace gridly
