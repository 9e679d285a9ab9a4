/*
 * Writes a sheet's rows as text lines: each row is laid out by rangeLine, loses its trailing
 * blanks, is encoded in the form asked for and joins the writer's pending buffer, which goes out
 * in chunks between rows. A failed write ends the loop before the next row.
 */
#include "output/sheet_text.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "output/chunked_writer.h"
#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "platform/code_page_437.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

void appendAsciiStandIns(std::string_view line, std::string& out) {
  for (const char ch : line) {
    const auto code = static_cast<uint8_t>(ch);
    out.push_back(code >= 0x20 && code < 0x7F ? ch : cp437AsciiStandIn(code));
  }
}

}  // namespace

bool writeSheetText(const Worksheet& sheet, LineLength length, TextForm form, WritableFile& out) {
  const bool bytes = form == TextForm::Bytes;
  const SheetBounds& b = sheet.bounds;
  ChunkedWriter writer(out);
  std::string& pending = writer.pending();
  for (int row = b.firstRow; row <= b.lastRow && writer.ok(); ++row) {
    int widthSum = 0;
    // A row of blanks only gives npos below, and npos + 1 is 0, so the erase empties the line and
    // the LF still follows.
    std::string line = rangeLine(sheet, row, b.firstCol, b.lastCol, widthSum, length);
    // Codes 0 and 255 show as blanks too, and are written as blanks but as bytes.
    line.erase(
        line.find_last_not_of(bytes ? std::string_view(" ") : std::string_view(" \0\xFF", 3)) + 1);
    if (form == TextForm::Utf8) {
      appendLineUtf8(sheet, row, b.firstCol, b.lastCol, length, line, pending);
    } else if (form == TextForm::AsciiStandIns) {
      appendAsciiStandIns(line, pending);
    } else {
      pending += line;
    }
    pending.push_back('\n');
    writer.flushIfFull();
  }
  return writer.flush();
}

}  // namespace gridly
