#include "platform/key_code.h"

namespace gridly {

KeyCode keyCode(std::string_view keyText) {
  if (keyText.empty()) return keys::kNone;
  const auto first = static_cast<uint8_t>(keyText[0]);
  if (first == 0 && keyText.size() >= 2) return -static_cast<uint8_t>(keyText[1]);
  return first;
}

std::string extendedKey(uint8_t scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

}  // namespace gridly
