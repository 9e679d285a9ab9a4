#pragma once
// A cell that shows a given text whatever its column's width, for the tests of what is
// drawn and written from the texts (the screen, copies, printouts): a left-aligned label,
// whose text is all of it but the prefix.

#include <string>
#include <string_view>

#include "sheet/worksheet.h"

namespace gridly {

inline void putShownText(Worksheet& sheet, int row, int col, std::string_view text) {
  const int number = sheet.labels.addLabel("'", text);
  sheet.setCell(row, col, {CellKind::Label, 0, static_cast<double>(number)});
}

}  // namespace gridly
