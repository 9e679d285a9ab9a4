#include "output/range_line.h"

#include <algorithm>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"

namespace gridly {

std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum,
                      int lineWidth) {
  lineWidth = std::max(lineWidth, 0);
  std::string line(static_cast<size_t>(lineWidth), ' ');
  int p = 1;
  for (int c = colFrom; c <= colTo; ++c) {
    // A cell starting past the line's end adds nothing but its width, and its text need
    // not be made: a sheet kept whole makes each text as it is asked for.
    const std::string text = p <= lineWidth ? cellText(sheet, row, c) : std::string();
    if (!text.empty()) {
      const size_t room = static_cast<size_t>(lineWidth - p + 1);
      std::string run = text.substr(0, room);
      run.resize(room, ' ');
      line.replace(static_cast<size_t>(p - 1), room, run);
    }
    p += std::max(0, sheet.width(c));
  }
  widthSum = p - 1;
  return line;
}

}  // namespace gridly
