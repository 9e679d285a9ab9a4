#pragma once
// XlsxLayout: what a workbook says about its sheet beyond the cells: the width of every
// column the sheet has (A to IV; Excel's own default is no width of the file's), which of
// them are hidden, its name, where its author left the window and the cursor, the titles
// frozen at its top and left, and its named ranges.

#include <string>
#include <vector>

#include "sheet/cell_record.h"

namespace gridly {

class Worksheet;

/// Neighbouring columns of one width, as Excel takes them.
struct XlsxColumnRun {
  int firstCol = 0;
  int lastCol = 0;
  int width = 0;        ///< in characters, as the file gives it
  bool hidden = false;  ///< hidden (a column of width 0 is too)
  bool operator==(const XlsxColumnRun&) const = default;
};

/// The window as its author left it, 0-based.
struct XlsxView {
  int cursorRow = 0;  ///< the active cell
  int cursorCol = 0;
  int topRow = 0;  ///< the top-left cell of the window (below and right of any titles)
  int leftCol = 0;
  int titleRows = 0;  ///< rows kept at the top while the rest scrolls (frozen panes)
  int titleCols = 0;  ///< columns kept at the left
  int titleRow = 0;   ///< the first title row, and the first title column
  int titleCol = 0;
  bool operator==(const XlsxView&) const = default;
};

/// A named range, its name as Excel takes it (excelDefinedName).
struct XlsxName {
  std::string name;
  SheetBounds area;
  bool operator==(const XlsxName&) const = default;
};

struct XlsxLayout {
  std::string sheetName;
  std::vector<XlsxColumnRun> columns;
  XlsxView view;
  std::vector<XlsxName> names;
};

/// The layout of `sheet`, whose file is named `fileName` (a host name, without its folder):
/// the widths the file gave each column (its own, or the file's default width).
XlsxLayout xlsxLayoutOf(const Worksheet& sheet, const std::string& fileName);

/// Excel's form of a range name of a file of BOF version `version` (its bytes, up to 15
/// characters in the file): each ASCII character Excel does not take in a name ("A B" and
/// "A-B" both) made "_", the others decoded as a label's text is (LICS when `lics`), and
/// a "_" in front of a name that begins with none of a letter, "_" or "\", and of one that
/// Excel would read as a cell ("TAX1", "R1C1") or that is "R" or "C". Names are told apart
/// regardless of letter case: `taken` holds the folded forms given so far, and a name
/// already taken gets "_2", "_3", ...
std::string excelDefinedName(std::string_view name, int version, bool lics,
                             std::vector<std::string>& taken);

/// The formula of a defined name for `area` of the sheet `sheetName`: "='SALES'!$A$1:$B$4"
/// (a single cell without the colon), the sheet's name quoted as Excel quotes it.
std::string excelNameFormula(const std::string& sheetName, const SheetBounds& area);

}  // namespace gridly
