#include "output/xlsx_cell.h"

#include <cmath>
#include <optional>

#include "format/formula_text.h"
#include "format/number_formats.h"
#include "format/text_charset.h"
#include "output/xlsx_formula.h"
#include "sheet/label_prefix.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// How a label lines up: as its prefix says; one without a prefix on the left, as the viewer
// shows it.
XlsxAlign alignmentOf(std::string_view label) {
  if (label.empty()) return XlsxAlign::General;
  if (!hasLabelPrefix(label)) return XlsxAlign::Left;
  switch (label[0]) {
    case '\'':
      return XlsxAlign::Left;
    case '"':
      return XlsxAlign::Right;
    case '^':
      return XlsxAlign::Centre;
    case '\\':
      return XlsxAlign::Fill;
    default:
      return XlsxAlign::General;
  }
}

std::string_view labelOf(const Worksheet& sheet, const CellRecord& cell) {
  if (!std::isfinite(cell.value) || cell.value < 1 || cell.value > 1e9) return {};
  return sheet.labels.label(static_cast<int>(cell.value));
}

int widthOf(const Worksheet& sheet, int col) {
  const Column* column = sheet.column(col);
  return column != nullptr ? column->originalWidth : 0;
}

}  // namespace

const char* excelError(double value) {
  if (std::isnan(value)) return "#NUM!";
  if (std::isinf(value)) return value < 0 ? "#N/A" : "#VALUE!";
  return "";
}

XlsxCell xlsxCellAt(const Worksheet& sheet, int row, int col, const ReferencedCells& cells) {
  XlsxCell out;
  // The sheet's own text is read as the screen reads it, LICS where the file keeps it so.
  const bool lics = sheet.everyFormat && sheet.licsText;
  const CellRecord cell = sheet.cell(row, col);
  const std::optional<std::string_view> compiled = sheet.formula(row, col);
  if (compiled) {
    // A string formula's text is its label; one whose text never came shows nothing.
    const bool textResult = cell.kind == CellKind::Label || cell.kind == CellKind::Empty;
    out.formula =
        translateFormula(*compiled, row, col, sheet.version, lics, textResult, cells).text;
  }
  switch (cell.kind) {
    case CellKind::Empty:
      if (out.formula.empty()) return out;
      out.kind = XlsxCell::Kind::Text;
      return out;
    case CellKind::Label: {
      const std::string_view label = labelOf(sheet, cell);
      out.kind = XlsxCell::Kind::Text;
      out.align = alignmentOf(label);
      // A label another program wrote without a prefix keeps its whole text.
      out.text = sheetTextUtf8(labelBody(label), sheet.version, lics);
      return out;
    }
    case CellKind::Integer:
    case CellKind::Number:
      break;
  }
  if (!std::isfinite(cell.value)) {
    out.kind = XlsxCell::Kind::Error;
    out.text = excelError(cell.value);
    return out;
  }
  out.kind = XlsxCell::Kind::Number;
  out.number = cell.value;
  out.shown = shownFormat(cell.format, sheet.defaultFormat);
  if (out.shown == kPlusMinusFormat) {
    // The bar as the viewer draws it in the column's width, without the blanks after it; a
    // column of no width has none to show.
    const int width = widthOf(sheet, col);
    if (width > 0) {
      std::string bar = plusMinusText(cell.value, width);
      bar.erase(bar.find_last_not_of(' ') + 1);
      out.literal = literalFormat(bar);
    }
    out.align = XlsxAlign::Left;
  } else if (out.shown == kTextFormat && compiled) {
    // The text format shows a formula itself, as the user typed it.
    out.literal =
        literalFormat(sheetTextUtf8(formulaText(*compiled, row, col, sheet.version), sheet.version, lics));
    out.align = XlsxAlign::Left;
  }
  return out;
}

}  // namespace gridly
