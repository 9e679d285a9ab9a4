/*
 * Resolves typed text to a cell by trying the sheet's range names in order, then an address, and
 * pulls either result inside the sheet's bounds. The first match wins, so a repeated name leads to
 * its earlier range.
 */
#include "format/go_to_target.h"

#include <algorithm>

#include "format/text_charset.h"
#include "format/text_match.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// std::clamp needs its low bound not above its high one, so goToTarget turns away empty bounds
// before calling this.
CellAddress insideBounds(CellAddress cell, const SheetBounds& b) {
  return {std::clamp<int>(cell.row, b.firstRow, b.lastRow),
          std::clamp<int>(cell.col, b.firstCol, b.lastCol)};
}

}  // namespace

GoToTarget goToTarget(std::string_view typed, const Worksheet& sheet) {
  const std::string_view text = trimmed(typed);
  if (text.empty()) return {};
  const SheetBounds& b = sheet.bounds;
  if (b.lastRow < b.firstRow || b.lastCol < b.firstCol) return {};
  // A name first: a file whose author named a range "Q1" meant that range by it.
  for (const RangeName& name : sheet.rangeNames) {
    if (!sameIgnoringCase(trimmed(screenText(sheet, name.name)), text)) continue;
    const SheetBounds& range = name.range;
    // Handles corners in either order: rows 9 and 2 give row 2.
    const CellAddress corner{std::min(range.firstRow, range.lastRow),
                             std::min(range.firstCol, range.lastCol)};
    return {insideBounds(corner, b), {}};
  }
  if (const std::optional<CellAddress> address = parseCellAddress(text)) {
    return {insideBounds(*address, b), {}};
  }
  return {std::nullopt, "Not a cell or a range name: " + std::string(text)};
}

}  // namespace gridly
