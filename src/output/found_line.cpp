#include "output/found_line.h"

#include <cstdint>

#include "platform/code_page_437.h"
#include "sheet/cell_address.h"

namespace gridly {

namespace {

bool isControl(uint8_t code) {
  return code < 0x20 || code == 0x7F;
}

}  // namespace

std::string foundCellLine(std::string_view hostName, int row, int col, std::string_view text,
                          bool utf8) {
  std::string line;
  line.reserve(hostName.size() + text.size() + 16);
  for (char ch : hostName) line.push_back(isControl(static_cast<uint8_t>(ch)) ? '?' : ch);
  line += ':' + cellAddressText(row, col) + ':';
  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    if (utf8 && (code >= 0x80 || isControl(code))) {
      appendCp437Utf8(code, line);
    } else {
      line.push_back(isControl(code) ? cp437AsciiStandIn(code) : ch);
    }
  }
  line.push_back('\n');
  return line;
}

}  // namespace gridly
