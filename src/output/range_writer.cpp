#include "output/range_writer.h"

#include <algorithm>
#include <memory>

#include "output/destination.h"
#include "output/printer_settings.h"
#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Bytes gathered before they are handed on: a few hundred lines at a time.
constexpr size_t kChunkBytes = 64 * 1024;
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

  bool written = true;
  std::string pending;
  auto flush = [&] {
    if (written && !pending.empty()) written = output->write(pending);
    pending.clear();
  };
  for (int r = rowFrom; r <= rowEnd && written; ++r) {
    int widthSum = 0;
    const std::string line = rangeLine(sheet, r, colFrom, colEnd, widthSum, length);
    if (r == rowFrom && toPrinter) {
      pending += widthSum >= kWideFrom ? printer.initWide : printer.initNarrow;
    }
    pending += line;
    pending += kLineEnd;
    if (pending.size() >= kChunkBytes) flush();
  }
  if (toPrinter && written) {
    pending += scope == RangeScope::WholeSheet ? printer.afterFull : printer.afterPart;
  }
  flush();
  // Closed in any case, so that nothing stays open after a failed write.
  const bool closed = output->close();
  if (written && closed) return result;
  result.status = RangeWriteStatus::Incomplete;
  result.message = "Error writing to " + destination.name + "; the output is incomplete";
  return result;
}

}  // namespace gridly
