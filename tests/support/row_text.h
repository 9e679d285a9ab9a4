#pragma once
// Texts as the tests compare them with screen rows, copies and captured panes: cut or
// padded to a width, without their trailing blanks, or joined into lines.

#include <string>
#include <vector>

namespace gridly {

/// `text` with blanks added, or cut, to `width` characters: a screen row or a cell's field.
inline std::string padded(std::string text, size_t width = 80) {
  text.resize(width, ' ');
  return text;
}

/// `text` without its trailing blanks.
inline std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// The lines, each ended by "\n".
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace gridly
