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
Text lineOf(const Worksheet& sheet, int colFrom, int colTo, int& widthSum, LineLength length,
            TextOf textOf) {
  const bool cut = !length.wholeRow;
  Text line;
  int p = 1;
  for (int c = colFrom; c <= colTo; ++c) {
    // A cell starting past the cut adds nothing but its width, and its text need not be
    // made: each text is made as it is asked for.
    if (!cut || p <= length.width) {
      const Text text = textOf(c);
      if (!text.empty()) {
        // The text takes over from its column's start: what an earlier text ran on into
        // this place and beyond goes.
        line.resize(static_cast<size_t>(p - 1), ' ');
        line += text;
      }
    }
    p += std::max(0, sheet.width(c));
  }
  widthSum = p - 1;
  line.resize(cut ? static_cast<size_t>(length.width)
                  : std::max(line.size(), static_cast<size_t>(widthSum)),
              ' ');
  return line;
}

}  // namespace

std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum,
                      LineLength length) {
  return lineOf<std::string>(sheet, colFrom, colTo, widthSum, length,
                             [&](int col) { return cellText(sheet, row, col); });
}

std::u32string rangeGlyphLine(const Worksheet& sheet, int row, int colFrom, int colTo,
                              LineLength length) {
  int widthSum = 0;
  return lineOf<std::u32string>(sheet, colFrom, colTo, widthSum, length,
                                [&](int col) { return cellGlyphs(sheet, row, col); });
}

void appendLineUtf8(const Worksheet& sheet, int row, int colFrom, int colTo, LineLength length,
                    std::string_view line, std::string& out) {
  // Only a LICS letter that the code page lacks became '?' in the line; every other line
  // goes out from its bytes.
  if (sheetTextIsLics(sheet) && line.find('?') != std::string_view::npos) {
    const std::u32string glyphs = rangeGlyphLine(sheet, row, colFrom, colTo, length);
    appendGlyphsUtf8(std::u32string_view(glyphs).substr(0, line.size()), out);
    return;
  }
  for (const char ch : line) appendCp437Utf8(static_cast<uint8_t>(ch), out);
}

}  // namespace gridly
