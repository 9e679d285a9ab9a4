#include "startup/printer_string.h"

#include "platform/ascii_text.h"

namespace gridly {

namespace {

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

void decodePrinterString(std::string& text) {
  if (equalsIgnoringAsciiCase(text, "(NONE)")) {
    text.clear();
    return;
  }
  for (size_t slash = text.find('/'); slash != std::string::npos;
       slash = text.find('/', slash + 1)) {
    size_t digits = 0;
    bool code = true;
    for (size_t i = 1; i <= 3; ++i) {
      if (slash + i >= text.size()) break;  // past the end counts as a digit
      if (!isDigit(text[slash + i])) {
        code = false;
        break;
      }
      ++digits;
    }
    if (!code) continue;
    int value = 0;
    for (size_t i = 1; i <= digits; ++i) value = value * 10 + (text[slash + i] - '0');
    if (value > 255) continue;
    text.replace(slash, 1 + digits, 1, static_cast<char>(value));
  }
}

}  // namespace gridly
