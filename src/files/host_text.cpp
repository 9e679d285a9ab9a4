/*
 * Converts text between the host's UTF-8 and code page 437, one character at a time. Both
 * functions towards the code page map ASCII to itself and look up the rest; for a character
 * without a code, one writes `missing` and the other gives up the whole text. cp437TextOnHost goes
 * the other way.
 */
#include "files/host_text.h"

#include "platform/code_page_437.h"

namespace gridly {

// `at` must lie before the end, as the lead byte is read unchecked. Bad input moves it by one byte
// only, so the bytes C3 41 give kNotUtf8 and then "A".
char32_t nextHostCharacter(std::string_view hostText, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(hostText[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t ch = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, lowest = 0x10000;
  }
  // Length is still 0 for a byte that starts no character: 80 to C1, or F5 and up.
  if (length == 0 || at + length > hostText.size()) {
    ++at;
    return kNotUtf8;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kNotUtf8;
    }
    // For C3 A9 the lead leaves 3, and 3 << 6 with 0x29 gives 0xE9.
    ch = (ch << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and values past Unicode are no characters: a name
  // holding them is not text, whatever its bytes spell.
  if (ch < lowest || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
    ++at;
    return kNotUtf8;
  }
  at += length;
  return ch;
}

std::string hostTextInCp437(std::string_view hostText, char missing) {
  std::string text;
  text.reserve(hostText.size());
  forEachHostCharacter(hostText, [&](char32_t ch) {
    const int code = ch < 0x80 ? static_cast<int>(ch) : ch == kNotUtf8 ? -1 : unicodeToCp437(ch);
    text.push_back(code < 0 ? missing : static_cast<char>(code));
  });
  return text;
}

std::optional<std::string> wholeHostTextInCp437(std::string_view hostText) {
  std::string text;
  text.reserve(hostText.size());
  bool whole = true;
  forEachHostCharacter(hostText, [&](char32_t ch) {
    const int code = ch < 0x80 ? static_cast<int>(ch) : ch == kNotUtf8 ? -1 : unicodeToCp437(ch);
    if (code < 0) whole = false;
    // A code of -1 leaves a meaningless byte here, but the text is then dropped below.
    text.push_back(static_cast<char>(code));
  });
  if (!whole) return std::nullopt;
  return text;
}

std::string cp437TextOnHost(std::string_view programText) {
  std::string text;
  text.reserve(programText.size());
  for (const char ch : programText) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 0x80) {
      text.push_back(ch);
    } else if (code == 0xFF) {
      // Shown as a blank, but a name needs it kept apart from one: the no-break space.
      appendUtf8(U'\u00A0', text);
    } else {
      appendCp437Utf8(code, text);
    }
  }
  return text;
}

}  // namespace gridly
