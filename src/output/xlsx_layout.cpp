#include "output/xlsx_layout.h"

#include "output/xlsx_sheet_name.h"
#include "sheet/worksheet.h"

namespace gridly {

XlsxLayout xlsxLayoutOf(const Worksheet& sheet, const std::string& fileName) {
  XlsxLayout layout;
  layout.sheetName = excelSheetName(fileName);
  for (int col = 0; col <= Worksheet::kLastWholeCol; ++col) {
    const Column* column = sheet.column(col);
    if (column == nullptr) continue;
    const int width = column->originalWidth;
    const bool hidden = width == 0;
    if (!layout.columns.empty()) {
      XlsxColumnRun& last = layout.columns.back();
      if (last.lastCol == col - 1 && last.width == width && last.hidden == hidden) {
        last.lastCol = col;
        continue;
      }
    }
    layout.columns.push_back({col, col, width, hidden});
  }
  return layout;
}

}  // namespace gridly
