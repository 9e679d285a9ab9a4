#include "viewer/status_line.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/format_name.h"
#include "format/formula_text.h"
#include "format/int_to_text.h"
#include "format/text_charset.h"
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
      text += screenText(sheet, sheet.labels.label(labelNumber(cell.value)));
      break;
    default:
      text += formatName(cell.format, sheet.everyFormat) + " " + valueText(cell.value);
      break;
  }
  // A formula cell of a sheet shown whole: its formula after its value, decoded here, for
  // the one cell on the status line, and never while loading.
  if (const std::optional<std::string_view> compiled = sheet.formula(row, col)) {
    text += "  " + screenText(sheet, formulaText(*compiled, row, col, sheet.version));
  }
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

}  // namespace gridly
