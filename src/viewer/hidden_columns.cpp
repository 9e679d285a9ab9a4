/*
 * Narrows columns to width 0 and widens them again from a saved list. hideColumns makes that list,
 * which showHiddenColumns and stillHidden later compare with the sheet's current widths.
 */
#include "viewer/hidden_columns.h"

#include "format/int_to_text.h"
#include "sheet/worksheet.h"

namespace gridly {

std::vector<HiddenColumn> hideColumns(Worksheet& sheet, const std::vector<int>& cols) {
  std::vector<HiddenColumn> hidden;
  for (const int col : cols) {
    Column* column = sheet.column(col);
    if (column == nullptr) continue;
    // The width must be saved before setWidth(0) overwrites it.
    hidden.push_back({col, column->width});
    column->setWidth(0);
    column->originalWidth = 0;
  }
  return hidden;
}

Redraw showHiddenColumns(Worksheet& sheet, const std::vector<HiddenColumn>& hidden, bool& known) {
  known = !hidden.empty();
  for (const HiddenColumn& each : hidden) {
    Column* column = sheet.column(each.col);
    // A column that has a width again keeps it.
    if (column == nullptr || column->width != 0) continue;
    column->setWidth(each.width);
  }
  return Redraw::Screen;
}

int stillHidden(const Worksheet& sheet, const std::vector<HiddenColumn>& hidden) {
  int count = 0;
  for (const HiddenColumn& each : hidden) {
    if (sheet.width(each.col) == 0) ++count;
  }
  return count;
}

std::string hiddenColumnsNote(int count) {
  if (count <= 0) return {};
  return intToText(count) + (count == 1 ? " col" : " cols") + " hidden (Alt-H)";
}

std::string withNote(std::string status, const std::string& note) {
  if (note.empty()) return status;
  const size_t used = status.find_last_not_of(' ') + 1;  // 0 for an all-blank status
  // One blank must remain before the note: a 21-character note in an 80-character status fits
  // while `used` is at most 58.
  if (used + 1 + note.size() > status.size()) return status;
  status.replace(status.size() - note.size(), note.size(), note);
  return status;
}

}  // namespace gridly
