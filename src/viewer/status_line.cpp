#include "viewer/status_line.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/formula_text.h"
#include "format/int_to_text.h"
#include "sheet/worksheet.h"
#include "viewer/value_text.h"

namespace gridly {

namespace {

int labelNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
  return static_cast<int>(std::lround(value));
}

}  // namespace

std::string statusText(const Worksheet& sheet, int row, int col, int width) {
  std::string text = sheet.columnName(col) + intToText(row + 1) + ": ";
  const CellRecord& cell = sheet.cell(row, col);
  switch (cell.kind) {
    case CellKind::Empty:
      break;
    case CellKind::Label:
      text += sheet.labels.label(labelNumber(cell.value));
      break;
    default:
      text += formatDescription(cell.format) + " " + valueText(cell.value);
      break;
  }
  // A formula cell of a sheet shown whole: its formula after its value, decoded here, for
  // the one cell on the status line, and never while loading.
  if (const std::optional<std::string_view> compiled = sheet.formula(row, col)) {
    text += "  " + formulaText(*compiled, row, col, sheet.version);
  }
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

std::string formatDescription(int format) {
  const int type = (format >> 4) & 7;
  const int digits = format & 15;
  switch (type) {
    case 0:
      return "fixed";
    case 1:
      return "sci notation";
    case 2:
      return "currency";
    case 3:
      return "percent";
    case 4:
      return "comma";
    case 7:
      switch (digits) {
        case 0:
          return "+/-";
        case 1:
          return "general";
        case 2:
          return "day-month-year";
        case 3:
          return "day-month";
        case 4:
          return "month-year";
        case 15:
          return "default";
        default:
          return "";
      }
    default:
      return "";
  }
}

}  // namespace gridly
