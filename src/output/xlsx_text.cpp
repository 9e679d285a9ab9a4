#include "output/xlsx_text.h"

#include <cstdint>

#include "platform/code_page_437.h"

namespace gridly {

std::string labelUtf8(std::string_view bytes, int /*version*/) {
  // Code page 437 has a glyph for every byte, the control codes among them, so nothing
  // comes out that a workbook's XML could not hold.
  std::string text;
  text.reserve(bytes.size());
  for (char ch : bytes) appendCp437Utf8(static_cast<uint8_t>(ch), text);
  return text;
}

}  // namespace gridly
