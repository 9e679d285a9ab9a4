#include "output/range_line.h"

#include <algorithm>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"

namespace gridly {

std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum,
                      LineLength length) {
  const bool cut = length == LineLength::Classic;
  std::string line;
  int p = 1;
  for (int c = colFrom; c <= colTo; ++c) {
    // A cell starting past the cut adds nothing but its width, and its text need not be
    // made: a sheet kept whole makes each text as it is asked for.
    if (!cut || p <= kRangeLineWidth) {
      const std::string text = cellText(sheet, row, c);
      if (!text.empty()) {
        // The text takes over from its column's start: what an earlier text ran on into
        // this place and beyond goes.
        line.resize(static_cast<size_t>(p - 1), ' ');
        line += text;
      }
    }
    p += std::max(0, sheet.width(c));
  }
  widthSum = p - 1;
  line.resize(cut ? static_cast<size_t>(kRangeLineWidth)
                  : std::max(line.size(), static_cast<size_t>(widthSum)),
              ' ');
  return line;
}

}  // namespace gridly
