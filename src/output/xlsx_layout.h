#pragma once
// XlsxLayout: what a workbook says about its sheet beyond the cells: the width of every
// column the sheet has (A to IV; Excel's own default is no width of the file's), which of
// them are hidden, its name, where its author left the window and the cursor, the titles
// frozen at its top and left, and its named ranges. Made from what the file says of the
// sheet, each place clamped to the sheet, since a damaged record may say anything.

#include <optional>
#include <string>
#include <vector>

#include "sheet/cell_record.h"

namespace gridly {

class Worksheet;
struct AuthorWindow;

/// Neighbouring columns of one width, as Excel takes them.
struct XlsxColumnRun {
  int firstCol = 0;
  int lastCol = 0;
  int width = 0;        ///< in characters, as the file gives it (a hidden column's too)
  bool hidden = false;  ///< hidden by the file, or 0 wide
  bool operator==(const XlsxColumnRun&) const = default;
};

/// The window as its author left it, 0-based, within A1..IV8192.
struct XlsxView {
  int cursorRow = 0;  ///< the active cell
  int cursorCol = 0;
  int topRow = 0;  ///< the top-left cell of the part that scrolls (below and right of titles)
  int leftCol = 0;
  int titleRows = 0;  ///< rows kept at the top while the rest scrolls (frozen panes)
  int titleCols = 0;  ///< columns kept at the left
  int titleRow = 0;   ///< the first title row, and the first title column
  int titleCol = 0;
  bool operator==(const XlsxView&) const = default;
};

/// A row and a column, 0-based.
struct XlsxPlace {
  int row = 0;
  int col = 0;
  bool operator==(const XlsxPlace&) const = default;
};

/// A named range, its name as Excel takes it (ExcelNames); no area where the file's range
/// lies outside the sheet (a name whose cells are gone).
struct XlsxName {
  std::string name;
  std::optional<SheetBounds> area;
  bool operator==(const XlsxName&) const = default;
};

struct XlsxLayout {
  std::string sheetName;
  std::vector<XlsxColumnRun> columns;
  XlsxView view;
  std::vector<XlsxName> names;
};

/// The most names a workbook is given: a file of damaged records could hold millions, each
/// of which costs libxlsxwriter some hundred bytes; no real file comes near.
inline constexpr size_t kMostXlsxNames = 8192;

/// The layout of `sheet`, whose file is named `fileName` (a host name, without its folder):
/// the widths the file gave each column (its own, or the file's default width), the
/// columns it hides, its author's window (A1 without one) and its range names in the
/// file's order, each as Excel takes it (the first kMostXlsxNames of them).
XlsxLayout xlsxLayoutOf(const Worksheet& sheet, const std::string& fileName);

/// The view of the window a file gives: the cursor clamped to the sheet; titles of at most
/// all but the sheet's last column and row, starting where they still fit; the part that
/// scrolls starting on the sheet and not inside the titles. Negative places (FFFFh and the
/// like) count as 0.
XlsxView xlsxViewOf(const AuthorWindow& window);

/// The top-left cell of the workbook's view: the first title row or column where there
/// are titles at that side, else the window's own top row or left column (the panes share
/// the rows where only columns are titles, and the columns where only rows are).
XlsxPlace xlsxTopLeftOf(const XlsxView& view);

/// The area of a range name's corners within the sheet, first corner above and left of the
/// last; nullopt when a corner lies outside A1..IV8192.
std::optional<SheetBounds> xlsxNamedArea(const SheetBounds& corners);

}  // namespace gridly
