#include "viewer/top_lines.h"

#include <algorithm>

namespace gridly {

std::string keyBarTopLine() {
  // 70 characters of bracketed fields, then the four arrow glyphs of code page 437.
  std::string line = "== [F1=Help] [Esc] [Alt-L] [Alt-C] [Alt-P] [PgUp] [PgDn] [Home] [End] ";
  line += "\x1B \x1A \x18 \x19 ==";
  return line;
}

std::string hintTopLine() {
  return "== Press F1 for Help, Esc to Quit ==============================================";
}

std::string topLineToWidth(std::string line, int columns) {
  line.resize(static_cast<size_t>(std::max(columns, 0)), '=');
  return line;
}

}  // namespace gridly
