#include "output/xlsx_mending.h"

#include <cmath>
#include <optional>

#include "output/shortest_number.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr std::string_view kCellStart = "<c ";

// The row and column of an address such as "AB12"; nullopt for anything else.
std::optional<std::pair<int, int>> addressOf(std::string_view address) {
  size_t at = 0;
  int col = 0;
  while (at < address.size() && address[at] >= 'A' && address[at] <= 'Z' && at < 3) {
    col = col * 26 + (address[at] - 'A' + 1);
    ++at;
  }
  if (at == 0 || at == address.size()) return std::nullopt;
  long row = 0;
  for (; at < address.size(); ++at) {
    if (address[at] < '0' || address[at] > '9' || row > 10000000) return std::nullopt;
    row = row * 10 + (address[at] - '0');
  }
  if (row < 1) return std::nullopt;
  return std::make_pair(static_cast<int>(row - 1), col - 1);
}

// The text between `open` and `close` in `element`, and where it starts; npos when the
// element has no such part.
std::string_view partOf(std::string_view element, std::string_view open, std::string_view close,
                        size_t& start) {
  start = element.find(open);
  if (start == std::string_view::npos) return {};
  start += open.size();
  const size_t end = element.find(close, start);
  if (end == std::string_view::npos) {
    start = std::string_view::npos;
    return {};
  }
  return element.substr(start, end - start);
}

}  // namespace

bool survivesSixteenDigits(double value) {
  // A shortest text of at most 16 digits is the value rounded to 16 digits, padded: the
  // nearer rounding that 16 digits give reads back as the same double.
  return significantDigits(shortestNumberText(value)) <= 16;
}

bool SheetXmlMender::mendView() {
  const size_t view = pending_.find("<sheetView ");
  const size_t data = pending_.find("<sheetData");
  if (view == std::string::npos || (data != std::string::npos && data < view)) {
    // The view comes before the cells; a sheet without one is left as it is.
    if (data == std::string::npos) return false;
    viewDone_ = true;
    return true;
  }
  size_t end = pending_.find('>', view);
  if (end == std::string::npos) return false;
  if (pending_[end - 1] == '/') --end;
  const std::string tag = pending_.substr(view, end - view);
  if (tag.find(" topLeftCell=") == std::string::npos) {
    pending_.insert(end, " topLeftCell=\"" + topLeftCell_ + "\"");
  }
  viewDone_ = true;
  return true;
}

void SheetXmlMender::feed(std::string_view bytes, std::string& out) {
  pending_.append(bytes);
  if (!viewDone_ && !mendView()) return;
  size_t at = 0;
  while (true) {
    const size_t start = pending_.find(kCellStart, at);
    if (start == std::string::npos) {
      // All of it is settled but a tail that may begin a cell.
      size_t settled = pending_.size();
      for (size_t keep = kCellStart.size() - 1; keep > 0; --keep) {
        if (pending_.size() - at >= keep &&
            pending_.compare(pending_.size() - keep, keep, kCellStart.substr(0, keep)) == 0) {
          settled = pending_.size() - keep;
          break;
        }
      }
      out.append(pending_, at, settled - at);
      at = settled;
      break;
    }
    out.append(pending_, at, start - at);
    const size_t tagEnd = pending_.find('>', start);
    if (tagEnd == std::string::npos) {
      at = start;
      break;
    }
    size_t end = tagEnd + 1;
    if (pending_[tagEnd - 1] != '/') {
      const size_t close = pending_.find("</c>", tagEnd);
      if (close == std::string::npos) {
        at = start;
        break;
      }
      end = close + 4;
    }
    mendCell(std::string_view(pending_).substr(start, end - start), out);
    at = end;
  }
  pending_.erase(0, at);
}

void SheetXmlMender::finish(std::string& out) {
  if (!viewDone_ && !mendView()) viewDone_ = true;
  feed({}, out);
  out += pending_;
  pending_.clear();
}

void SheetXmlMender::mendCell(std::string_view cell, std::string& out) const {
  const size_t tagEnd = cell.find('>');
  const std::string_view tag = cell.substr(0, tagEnd + 1);
  size_t addressAt = 0;
  const std::optional<std::pair<int, int>> address =
      addressOf(partOf(tag, "r=\"", "\"", addressAt));
  if (!address) {
    out += cell;
    return;
  }
  const CellRecord record = sheet_.cell(address->first, address->second);
  const bool number = record.kind == CellKind::Integer || record.kind == CellKind::Number;
  if (!number) {
    out += cell;
    return;
  }
  size_t valueAt = 0;
  const std::string_view value = partOf(cell, "<v>", "</v>", valueAt);
  if (valueAt == std::string_view::npos) {
    out += cell;
    return;
  }
  if (std::isfinite(record.value)) {
    if (survivesSixteenDigits(record.value)) {
      out += cell;
      return;
    }
    out += cell.substr(0, valueAt);
    out += shortestNumberText(record.value);
    out += cell.substr(valueAt + value.size());
    return;
  }
  // An error value, written as a string formula of its name (or a formula whose result it
  // is): the cell becomes the error itself.
  const size_t type = tag.find(" t=\"str\"");
  if (type == std::string_view::npos) {
    out += cell;
    return;
  }
  std::string mended(cell);
  size_t formulaAt = 0;
  const std::string_view formula = partOf(cell, "<f>", "</f>", formulaAt);
  if (formulaAt != std::string_view::npos && formula == value) {
    // Only the stand-in: the value is what the cell holds.
    mended.erase(formulaAt - 3, formula.size() + 7);
  }
  mended.replace(type, 8, " t=\"e\"");
  out += mended;
}

}  // namespace gridly
