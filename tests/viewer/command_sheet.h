#pragma once
// A sheet for the tests of the viewer's commands: `rows` rows and `cols` columns from A1,
// each column 8 wide, a left-aligned label "Rn" in column A of every row, shown from A1.

#include <string>

#include "support/test_program.h"
#include "viewer/viewer.h"

namespace gridly {

inline void loadCommandSheet(TestProgram& t, int rows, int cols) {
  Worksheet& sheet = t.program.sheet;
  sheet.sizeWorksheet({0, static_cast<int16_t>(rows - 1), 0, static_cast<int16_t>(cols - 1)});
  sheet.labels.clearLabels();
  for (int r = 0; r < rows; ++r) {
    const int number = sheet.labels.addLabel("'R" + std::to_string(r + 1));
    sheet.setCell(r, 0, {CellKind::Label, 0, static_cast<double>(number)});
  }
  t.program.infoLine = "SHEET.WK1  05/17/93 09:05  A1..H" + std::to_string(rows);
  t.program.viewer.startFile(0, 0);
  t.program.viewer.render();
}

/// The text padded with blanks or cut to 80 characters, as a screen row shows it.
inline std::string screenRow(std::string text) {
  text.resize(80, ' ');
  return text;
}

}  // namespace gridly
