#include "format/cell_matcher.h"

#include <cmath>
#include <optional>
#include <string>

#include "format/cell_formatter.h"
#include "format/cell_search.h"
#include "format/text_match.h"
#include "sheet/worksheet.h"

namespace gridly {

bool CellMatcher::matches(int row, int col) {
  const CellRecord cell = sheet_.cell(row, col);
  switch (cell.kind) {
    case CellKind::Empty:
      return false;
    case CellKind::Label:
      if (labelMatches(cell, row, col)) return true;
      break;
    case CellKind::Integer:
    case CellKind::Number:
      // An error value shows a word of its own, whatever its format.
      if ((!std::isfinite(cell.value) || numberMayShow(cell.format)) &&
          match_.foundIn(cellText(sheet_, row, col))) {
        return true;
      }
      break;
  }
  const std::optional<std::string> formula = cellFormulaText(sheet_, row, col);
  return formula && match_.foundIn(*formula);
}

bool CellMatcher::numberMayShow(int format) {
  Known& known = numberMayShow_[static_cast<uint8_t>(format)];
  if (known == Known::NotYet) {
    known = match_.holdsOnly(numberCharacters(format)) ? Known::Yes : Known::No;
  }
  return known == Known::Yes;
}

bool CellMatcher::labelMatches(const CellRecord& cell, int row, int col) {
  const std::string_view label = cellLabel(sheet_, cell);
  // Aligned or cut to its column, a label shows blanks and a piece of its text: what holds
  // no blank and is not in the text cannot be in what it shows. Only a repeated label makes
  // a text of its own, and only blanks can meet the text's edges.
  const bool repeated = !label.empty() && label[0] == '\\';
  const bool byShownText = repeated || match_.holdsBlank();
  auto answer = [&] {
    return match_.foundIn(labelWithoutPrefix(label)) ||
           (byShownText && match_.foundIn(cellText(sheet_, row, col)));
  };
  // What a label shows follows from its bytes and its column's width, except in a column
  // narrowed to nothing, which shows what it showed before.
  const int width = byShownText ? sheet_.width(col) : 0;
  if (byShownText && width <= 0) return answer();
  const size_t hash =
      (reinterpret_cast<uintptr_t>(label.data()) >> 3) ^ static_cast<size_t>(width) * 0x9E3779B1u;
  Remembered& slot = remembered_[hash % kRemembered];
  if (slot.text != label.data() || slot.size != label.size() || slot.width != width) {
    slot = {label.data(), label.size(), width, answer()};
  }
  return slot.found;
}

}  // namespace gridly
