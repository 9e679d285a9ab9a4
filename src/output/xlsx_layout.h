#pragma once
// XlsxLayout: what a workbook says about its sheet beyond the cells: the width of every
// column the sheet has (A to IV; Excel's own default is no width of the file's), which of
// them are hidden, and its name.

#include <string>
#include <vector>

namespace gridly {

class Worksheet;

/// Neighbouring columns of one width, as Excel takes them.
struct XlsxColumnRun {
  int firstCol = 0;
  int lastCol = 0;
  int width = 0;        ///< in characters, as the file gives it
  bool hidden = false;  ///< a column of width 0
  bool operator==(const XlsxColumnRun&) const = default;
};

struct XlsxLayout {
  std::string sheetName;
  std::vector<XlsxColumnRun> columns;
};

/// The layout of `sheet`, whose file is named `fileName` (a host name, without its folder):
/// the widths the file gave each column (its own, or the file's default width).
XlsxLayout xlsxLayoutOf(const Worksheet& sheet, const std::string& fileName);

}  // namespace gridly
