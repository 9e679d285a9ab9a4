#pragma once
// Letter case in DOS names. DOS folds only the letters a-z; bytes from 128 up are code page
// characters that stay as they are whatever locale the process runs in.

#include <string>
#include <string_view>

namespace gridly {

/// The letter in upper case when it is one of a-z, else the byte unchanged.
inline char upperAscii(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

/// The text with a-z turned into A-Z.
inline std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = upperAscii(ch);
  return upper;
}

/// True when the texts are equal with a-z and A-Z taken as the same letters.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace gridly
