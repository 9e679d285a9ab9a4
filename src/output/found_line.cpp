/*
 * Joins host name, cell address and shown text, screening the name byte by byte and the text
 * according to its output encoding.
 */
#include "output/found_line.h"

#include <cstdint>

#include "format/text_charset.h"
#include "platform/code_page_437.h"
#include "sheet/cell_address.h"

namespace gridly {

namespace {

bool isControl(uint8_t code) {
  return code < 0x20 || code == 0x7F;
}

}  // namespace

std::string foundCellLine(std::string_view hostName, int row, int col, std::u32string_view glyphs,
                          bool utf8) {
  std::string line;
  line.reserve(hostName.size() + glyphs.size() + 16);
  // Bytes from 128 up pass unchanged, so multi-byte UTF-8 names stay whole.
  for (char ch : hostName) line.push_back(isControl(static_cast<uint8_t>(ch)) ? '?' : ch);
  line += ':' + cellAddressText(row, col) + ':';
  if (utf8) {
    appendGlyphsUtf8(glyphs, line);
  } else {
    for (const Glyph glyph : glyphs) {
      const uint8_t code = glyphToCp437(glyph);
      // A glyph can convert to a control code, so the check follows conversion.
      line.push_back(static_cast<char>(isControl(code) ? cp437AsciiStandIn(code) : code));
    }
  }
  line.push_back('\n');
  return line;
}

}  // namespace gridly
