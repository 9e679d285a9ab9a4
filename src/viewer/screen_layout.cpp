#include "viewer/screen_layout.h"

#include <algorithm>

#include "sheet/worksheet.h"

namespace gridly {

int screenWidth(const Worksheet& sheet, int col) {
  return std::max(sheet.width(col), 0);
}

int screenWidthOf(const Worksheet& sheet, int firstCol, int lastCol) {
  int sum = 0;
  for (int col = firstCol; col <= lastCol; ++col) sum += screenWidth(sheet, col);
  return sum;
}

}  // namespace gridly
