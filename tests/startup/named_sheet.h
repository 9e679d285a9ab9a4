#pragma once
// The small sheet the export tests write out: A1 says which file it is, B2 holds 12.5 in
// the fixed format with 2 places; and what --text and --csv write for it.

#include <string>

#include "worksheet_writer.h"

namespace gridly {

inline std::string namedSheet(const std::string& name) {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 1, 1)
      .label(0, 0, "'" + name)
      .number(1, 1, 12.5, formats::fixed(2))
      .eof()
      .bytes();
}

/// What --text writes for it: the copy's lines without their trailing blanks.
inline std::string namedText(const std::string& name) {
  return name + "\n" + std::string(8, ' ') + "   12.50\n";
}

inline std::string namedCsv(const std::string& name) {
  return name + ",\n,12.5\n";
}

}  // namespace gridly
