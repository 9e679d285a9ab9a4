#include "format/cell_matcher.h"

#include <cmath>
#include <optional>
#include <string>

#include "format/cell_formatter.h"
#include "format/cell_search.h"
#include "format/digit_runs.h"
#include "format/text_charset.h"
#include "format/text_match.h"
#include "sheet/label_prefix.h"
#include "sheet/worksheet.h"

namespace gridly {

CellMatcher::CellMatcher(const Worksheet& sheet, const TextMatch& match)
    : sheet_(sheet),
      match_(match),
      wantedDigits_(longestDigitRun(match.wanted())),
      lics_(sheetTextIsLics(sheet)) {}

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
      if ((!std::isfinite(cell.value) ||
           (numberMayShow(cell.format) && digitsMayShow(cell, col))) &&
          match_.foundIn(cellText(sheet_, row, col))) {
        return true;
      }
      break;
  }
  const std::optional<std::string> formula = cellFormulaText(sheet_, row, col);
  return formula && match_.foundIn(*formula);
}

bool CellMatcher::numberMayShow(int format) {
  Verdict& known = numberMayShow_[static_cast<uint8_t>(format)];
  if (known == Verdict::NotYet) {
    known = match_.holdsOnly(numberCharacters(sheet_, format)) ? Verdict::Yes : Verdict::No;
  }
  return known == Verdict::Yes;
}

bool CellMatcher::digitsMayShow(const CellRecord& cell, int col) {
  if (wantedDigits_ == 0) return true;
  // A column narrowed to nothing shows what it showed at another width.
  const int width = sheet_.width(col);
  if (width <= 0) return true;
  const Mask& mask = maskOf(cell, width);
  // Only a text made through a picture mask has a known bound.
  if (mask.mask.empty()) return true;
  const std::optional<int> bound = digitRunBound(mask.parsed, cell.value);
  return !bound || *bound >= wantedDigits_;
}

const CellMatcher::Mask& CellMatcher::maskOf(const CellRecord& cell, int width) {
  const bool integer = cell.kind == CellKind::Integer;
  const auto format = static_cast<uint8_t>(cell.format);
  Mask& slot =
      masks_[(format * 31u + static_cast<unsigned>(width) * 2u + (integer ? 1u : 0u)) % kMasks];
  if (slot.format != format || slot.integer != integer || slot.width != width) {
    slot.format = format;
    slot.integer = integer;
    slot.width = width;
    slot.mask = numberMask(sheet_, cell, width);
    slot.parsed = parsePictureMask(slot.mask);
  }
  return slot;
}

bool CellMatcher::labelMatches(const CellRecord& cell, int row, int col) {
  const std::string_view label = cellLabel(sheet_, cell);
  // Aligned or cut to its column, a label shows blanks and a piece of its text: what holds
  // no blank and is not in the text cannot be in what it shows. Only a repeated label makes
  // a text of its own, and only blanks can meet the text's edges.
  const bool repeated = !label.empty() && label[0] == '\\';
  const bool byShownText = repeated || match_.holdsBlank();
  auto answer = [&] {
    // A label of a sheet whose text is LICS is compared in the screen's characters; most
    // labels are ASCII, the same in both, and are compared in place.
    const std::string_view body = labelBody(label);
    const bool inPlace = !lics_ || isAscii(body);
    return (inPlace ? match_.foundIn(body) : match_.foundIn(labelTextOf(sheet_, label))) ||
           (byShownText && match_.foundIn(cellText(sheet_, row, col)));
  };
  // What a label shows follows from its bytes and its column's width, except in a column
  // narrowed to nothing, which shows what it showed before.
  const int width = byShownText ? sheet_.width(col) : 0;
  if (byShownText && width <= 0) return answer();
  const size_t hash =
      (reinterpret_cast<uintptr_t>(label.data()) >> 3) ^ static_cast<size_t>(width) * 0x9E3779B1u;
  RememberedLabel& slot = remembered_[hash % kRemembered];
  if (slot.text != label.data() || slot.size != label.size() || slot.width != width) {
    slot = {label.data(), label.size(), width, answer()};
  }
  return slot.found;
}

}  // namespace gridly
