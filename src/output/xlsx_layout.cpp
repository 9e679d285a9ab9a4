/*
 * Turns what a worksheet's file says about its columns, window and range names into plain values
 * for the workbook. Column widths are gathered left to right into runs, and the author's window,
 * if there is one, passes through a clamp for each side, so that titles and the scrolling part fit
 * together. Window positions are forced onto the sheet, whereas a named range with a corner
 * outside it loses its area but keeps its name.
 */
#include "output/xlsx_layout.h"

#include <algorithm>

#include "output/xlsx_defined_name.h"
#include "output/xlsx_sheet_name.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr int kLastRow = Worksheet::kLastWholeRow;
constexpr int kLastCol = Worksheet::kLastWholeCol;

// Titles along one side: how many (at most all but the last place, so that something is
// left to scroll), where they start (so that they end on the sheet), and where the part
// that scrolls starts (past them, on the sheet).
void clampSide(int last, int& count, int& first, int& scrolling) {
  count = std::clamp(count, 0, last);
  // Stopping at last - count keeps first + count within last, which the next clamp needs as its
  // lower bound must not exceed its upper. With last 8191, count 3 and first 8190, the titles
  // start at 8188 and scrolling is forced to 8191.
  first = count > 0 ? std::clamp(first, 0, last - count) : 0;
  scrolling = std::clamp(scrolling, count > 0 ? first + count : 0, last);
}

}  // namespace

XlsxView xlsxViewOf(const AuthorWindow& window) {
  XlsxView view;
  view.cursorRow = std::clamp(window.cursorRow, 0, kLastRow);
  view.cursorCol = std::clamp(window.cursorCol, 0, kLastCol);
  view.titleRows = window.titleRows;
  view.titleRow = window.titleTopRow;
  view.topRow = window.topRow;
  clampSide(kLastRow, view.titleRows, view.titleRow, view.topRow);
  view.titleCols = window.titleCols;
  view.titleCol = window.titleLeftCol;
  view.leftCol = window.leftCol;
  clampSide(kLastCol, view.titleCols, view.titleCol, view.leftCol);
  return view;
}

XlsxPlace xlsxTopLeftOf(const XlsxView& view) {
  return {view.titleRows > 0 ? view.titleRow : view.topRow,
          view.titleCols > 0 ? view.titleCol : view.leftCol};
}

std::optional<SheetBounds> xlsxNamedArea(const SheetBounds& corners) {
  const auto onSheet = [](int row, int col) {
    return row >= 0 && row <= kLastRow && col >= 0 && col <= kLastCol;
  };
  // Corners are tested, not clamped, since a clamped range would refer to other cells. They may
  // come in either order: rows 5 and 2 give 2 to 5.
  if (!onSheet(corners.firstRow, corners.firstCol) || !onSheet(corners.lastRow, corners.lastCol))
    return std::nullopt;
  SheetBounds area;
  area.firstRow = std::min(corners.firstRow, corners.lastRow);
  area.lastRow = std::max(corners.firstRow, corners.lastRow);
  area.firstCol = std::min(corners.firstCol, corners.lastCol);
  area.lastCol = std::max(corners.firstCol, corners.lastCol);
  return area;
}

XlsxLayout xlsxLayoutOf(const Worksheet& sheet, const std::string& fileName) {
  XlsxLayout layout;
  layout.sheetName = excelSheetName(fileName);
  for (int col = 0; col <= kLastCol; ++col) {
    const Column* column = sheet.column(col);
    if (column == nullptr) continue;
    const int width = column->originalWidth;
    const bool hidden = width == 0 || sheet.hiddenColumns[static_cast<size_t>(col)];
    if (!layout.columns.empty()) {
      XlsxColumnRun& last = layout.columns.back();
      // A column the sheet lacks leaves a gap, so equal columns on both sides of it stay separate
      // runs.
      if (last.lastCol == col - 1 && last.width == width && last.hidden == hidden) {
        last.lastCol = col;
        continue;
      }
    }
    layout.columns.push_back({col, col, width, hidden});
  }
  if (sheet.authorWindow) layout.view = xlsxViewOf(*sheet.authorWindow);
  // The names are read as the labels are, LICS where the file keeps it.
  const bool lics = sheet.everyFormat && sheet.licsText;
  ExcelNames names;
  for (const RangeName& range : sheet.rangeNames) {
    // Only names that were accepted count towards the limit.
    if (layout.names.size() == kMostXlsxNames) break;
    std::optional<std::string> name = names.add(range.name, sheet.version, lics);
    if (name) layout.names.push_back({std::move(*name), xlsxNamedArea(range.range)});
  }
  return layout;
}

}  // namespace gridly
