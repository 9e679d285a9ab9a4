#include "output/xlsx_layout.h"

#include <algorithm>

#include "output/xlsx_sheet_name.h"
#include "format/text_charset.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

bool isLetter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::string upper(std::string_view text) {
  std::string folded(text);
  for (char& ch : folded) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return folded;
}

// A cell in A1 form within Excel's sheet (XFD1048576), or in R1C1 form.
bool readsAsCell(std::string_view name) {
  const std::string text = upper(name);
  size_t letters = 0;
  while (letters < text.size() && isLetter(text[letters])) ++letters;
  const std::string_view digits = std::string_view(text).substr(letters);
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit);
  if (letters >= 1 && letters <= 3 && allDigits && digits.size() <= 7) {
    const std::string column = text.substr(0, letters);
    const bool withinColumns = letters < 3 || column <= "XFD";
    if (withinColumns && std::stol(std::string(digits)) <= 1048576) return true;
  }
  // R1C1, R1, C1, RC, R[...] forms: R and C with digits after either.
  size_t at = 0;
  const auto digitsAt = [&]() {
    while (at < text.size() && isDigit(text[at])) ++at;
  };
  if (at < text.size() && text[at] == 'R') {
    ++at;
    digitsAt();
  }
  if (at < text.size() && text[at] == 'C') {
    ++at;
    digitsAt();
  }
  return at == text.size() && at > 0;
}

}  // namespace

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

std::string excelDefinedName(std::string_view name, int version, bool lics,
                             std::vector<std::string>& taken) {
  std::string excel;
  for (size_t at = 0; at < name.size();) {
    const char ch = name[at];
    if (static_cast<uint8_t>(ch) >= 0x80) {
      // A run of international letters, decoded together as a label's text is.
      size_t end = at;
      while (end < name.size() && static_cast<uint8_t>(name[end]) >= 0x80) ++end;
      excel += sheetTextUtf8(name.substr(at, end - at), version, lics);
      at = end;
      continue;
    }
    const bool kept = isLetter(ch) || isDigit(ch) || ch == '_' || ch == '.' || ch == '\\';
    excel.push_back(kept ? ch : '_');
    ++at;
  }
  const char first = excel.empty() ? '\0' : excel[0];
  const bool startsWell =
      isLetter(first) || first == '_' || first == '\\' || static_cast<uint8_t>(first) >= 0x80;
  if (!startsWell || readsAsCell(excel)) excel.insert(excel.begin(), '_');
  std::string unique = excel;
  for (int number = 2; std::find(taken.begin(), taken.end(), upper(unique)) != taken.end();
       ++number) {
    unique = excel + "_" + std::to_string(number);
  }
  taken.push_back(upper(unique));
  return unique;
}

std::string excelNameFormula(const std::string& sheetName, const SheetBounds& area) {
  std::string quoted = "'";
  for (char ch : sheetName) {
    if (ch == '\'') quoted.push_back('\'');
    quoted.push_back(ch);
  }
  quoted += "'!";
  const auto corner = [](int row, int col) {
    return "$" + columnNameFor(col) + "$" + std::to_string(row + 1);
  };
  std::string formula = "=" + quoted + corner(area.firstRow, area.firstCol);
  if (area.firstRow != area.lastRow || area.firstCol != area.lastCol) {
    formula += ":" + corner(area.lastRow, area.lastCol);
  }
  return formula;
}

}  // namespace gridly
