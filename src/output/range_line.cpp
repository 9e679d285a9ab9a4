#include "output/range_line.h"

#include <algorithm>

#include "sheet/worksheet.h"

namespace gridly {

std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum) {
  std::string line(kRangeLineWidth, ' ');
  int p = 1;
  for (int c = colFrom; c <= colTo; ++c) {
    const std::string& text = sheet.displayText(row, c);
    if (!text.empty() && p <= kRangeLineWidth) {
      const size_t room = static_cast<size_t>(kRangeLineWidth - p + 1);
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
