#include "output/sheet_text.h"

#include <string>

#include "output/range_line.h"
#include "platform/byte_stream.h"
#include "platform/code_page_437.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// Bytes gathered before they are handed on.
constexpr size_t kChunkBytes = 64 * 1024;

}  // namespace

bool writeSheetText(const Worksheet& sheet, LineLength length, bool utf8, WritableFile& out) {
  const SheetBounds& b = sheet.bounds;
  std::string pending;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    int widthSum = 0;
    std::string line = rangeLine(sheet, row, b.firstCol, b.lastCol, widthSum, length);
    // Codes 0 and 255 show as blanks too, and in UTF-8 they are written as blanks.
    line.erase(line.find_last_not_of(utf8 ? std::string_view(" \0\xFF", 3) : " ") + 1);
    if (utf8) {
      for (char ch : line) appendCp437Utf8(static_cast<uint8_t>(ch), pending);
    } else {
      pending += line;
    }
    pending.push_back('\n');
    if (pending.size() >= kChunkBytes) {
      if (!out.write(pending)) return false;
      pending.clear();
    }
  }
  return pending.empty() || out.write(pending);
}

}  // namespace gridly
