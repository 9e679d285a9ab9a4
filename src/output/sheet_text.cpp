#include "output/sheet_text.h"

#include <string>

#include "output/chunked_writer.h"
#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "sheet/worksheet.h"

namespace gridly {

bool writeSheetText(const Worksheet& sheet, LineLength length, bool utf8, WritableFile& out) {
  const SheetBounds& b = sheet.bounds;
  ChunkedWriter writer(out);
  std::string& pending = writer.pending();
  for (int row = b.firstRow; row <= b.lastRow && writer.ok(); ++row) {
    int widthSum = 0;
    std::string line = rangeLine(sheet, row, b.firstCol, b.lastCol, widthSum, length);
    // Codes 0 and 255 show as blanks too, and in UTF-8 they are written as blanks.
    line.erase(line.find_last_not_of(utf8 ? std::string_view(" \0\xFF", 3) : " ") + 1);
    if (utf8) {
      appendLineUtf8(sheet, row, b.firstCol, b.lastCol, length, line, pending);
    } else {
      pending += line;
    }
    pending.push_back('\n');
    writer.flushIfFull();
  }
  return writer.flush();
}

}  // namespace gridly
