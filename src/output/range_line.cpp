#include "output/range_line.h"

#include <algorithm>

#include "format/cell_formatter.h"
#include "format/text_charset.h"
#include "platform/code_page_437.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// The line of a row, from each cell's text as `textOf` gives it: bytes or glyphs.
template <class Text, class TextOf>
Text lineOf(const Worksheet& sheet, int colFrom, int colTo, int& widthSum, TextOf textOf) {
  Text line(kRangeLineWidth, ' ');
  int p = 1;
  for (int c = colFrom; c <= colTo; ++c) {
    // A cell starting past the line's end adds nothing but its width, and its text need
    // not be made: a sheet kept whole makes each text as it is asked for.
    const Text text = p <= kRangeLineWidth ? textOf(c) : Text();
    if (!text.empty()) {
      const size_t room = static_cast<size_t>(kRangeLineWidth - p + 1);
      Text run = text.substr(0, room);
      run.resize(room, ' ');
      line.replace(static_cast<size_t>(p - 1), room, run);
    }
    p += std::max(0, sheet.width(c));
  }
  widthSum = p - 1;
  return line;
}

}  // namespace

std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum) {
  return lineOf<std::string>(sheet, colFrom, colTo, widthSum,
                             [&](int col) { return cellText(sheet, row, col); });
}

std::u32string rangeGlyphLine(const Worksheet& sheet, int row, int colFrom, int colTo) {
  int widthSum = 0;
  return lineOf<std::u32string>(sheet, colFrom, colTo, widthSum,
                                [&](int col) { return cellGlyphs(sheet, row, col); });
}

void appendLineUtf8(const Worksheet& sheet, int row, int colFrom, int colTo, std::string_view line,
                    std::string& out) {
  // Only a LICS letter that the code page lacks became '?' in the line; every other line
  // goes out from its bytes.
  if (sheetTextIsLics(sheet) && line.find('?') != std::string_view::npos) {
    const std::u32string glyphs = rangeGlyphLine(sheet, row, colFrom, colTo);
    appendGlyphsUtf8(std::u32string_view(glyphs).substr(0, line.size()), out);
    return;
  }
  for (const char ch : line) appendCp437Utf8(static_cast<uint8_t>(ch), out);
}

}  // namespace gridly
