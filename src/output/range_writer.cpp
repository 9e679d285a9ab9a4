#include "output/range_writer.h"

#include <algorithm>
#include <memory>

#include "format/text_charset.h"
#include "output/destination.h"
#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "platform/text_streams.h"
#include "startup/program.h"

namespace gridly {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Bytes gathered before they are handed on: a few hundred lines at a time.
constexpr size_t kChunkBytes = 64 * 1024;
// A printout this wide or wider gets the wide set-up string.
constexpr int kWideFrom = 80;

}  // namespace

RangeWriteResult writeRange(Program& program, int rowFrom, int rowTo, int colFrom, int colTo,
                            const std::string& destination, char mode, RangeScope scope,
                            const std::string& openAs, const std::function<void()>& opened) {
  const Worksheet& sheet = program.sheet;
  const PrinterSettings& printer = program.printer;
  const int rowEnd = std::min(rowTo, static_cast<int>(sheet.bounds.lastRow));
  const int colEnd = std::min(colTo, static_cast<int>(sheet.bounds.lastCol));
  const bool toPrinter = destination == printer.port;

  RangeWriteResult result;
  std::unique_ptr<WritableFile> output =
      openDestination(program.devices, program.files, openAs.empty() ? destination : openAs,
                      mode != 'O', result.message);
  if (output == nullptr) {
    result.status = RangeWriteStatus::NotOpened;
    return result;
  }
  if (opened) opened();

  // A copy into a file of a sheet whose text is LICS is written in UTF-8 where the locale
  // shows UTF-8: code page 437 has no place for many of its letters. Printouts, and copies
  // to a device, get the screen's bytes, which is what a printer takes.
  const bool utf8 = !toPrinter && !isDeviceName(destination) && program.streams != nullptr &&
                    program.streams->utf8() && sheetTextIsLics(sheet);
  bool written = true;
  std::string pending;
  auto flush = [&] {
    if (written && !pending.empty()) written = output->write(pending);
    pending.clear();
  };
  for (int r = rowFrom; r <= rowEnd && written; ++r) {
    int widthSum = 0;
    const std::string line = rangeLine(sheet, r, colFrom, colEnd, widthSum);
    if (r == rowFrom && toPrinter) {
      pending += widthSum >= kWideFrom ? printer.initWide : printer.initNarrow;
    }
    if (utf8) {
      appendLineUtf8(sheet, r, colFrom, colEnd, line, pending);
    } else {
      pending += line;
    }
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
  result.message = "Error writing to " + destination + "; the output is incomplete";
  return result;
}

}  // namespace gridly
