#pragma once
// Letter case and blanks in the program's own texts: command words, ZEPH.INI keys, DOS
// names and device names. Only the letters a-z have an upper case here and only the blank
// (code 32) is trimmed: bytes from 128 up are code page characters that stay as they are
// whatever locale the process runs in, and a tab is an ordinary character. (The code page's
// own letter pairs, for names shown to the user, are upperCaseCp437's.)

#include <algorithm>
#include <string>
#include <string_view>

namespace gridly {

/// The letter in upper case when it is one of a-z, else the byte unchanged.
constexpr char asciiUpper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

/// The text with a-z turned into A-Z.
inline std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = asciiUpper(ch);
  return upper;
}

/// True when the texts are equal with a-z and A-Z taken as the same letters.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

/// True when `text` begins with `prefix`, a-z and A-Z taken as the same letters.
constexpr bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

/// The text without its leading blanks (code 32 only).
constexpr std::string_view withoutLeadingBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

/// The text without its leading and trailing blanks (code 32 only).
constexpr std::string_view trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace gridly
