#include "format/cell_search.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "format/cell_formatter.h"
#include "format/cell_matcher.h"
#include "format/formula_text.h"
#include "format/text_charset.h"
#include "format/text_match.h"
#include "sheet/label_prefix.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// Sheets smaller than this are searched on the calling thread: starting threads would cost
// more than they save.
constexpr int64_t kCellsForThreads = 1 << 17;
constexpr unsigned kMostThreads = 8;
// Rows a thread takes at a time.
constexpr size_t kBandRows = 64;

unsigned threadsFor(int64_t cells) {
  if (cells < kCellsForThreads) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

// Runs `work()` on `threads` threads, the calling one among them, and waits for them all.
// Where the system starts no more threads, those it did start (and the caller) do the work.
template <typename Work>
void onThreads(unsigned threads, const Work& work) {
  std::vector<std::thread> helpers;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

// A piece of the walk: columns `first` to `last` of a row, in the walk's direction.
struct Stretch {
  int row = 0;
  int first = 0;
  int last = 0;
  bool wrapped = false;
};

// The walk of a search from (fromRow, fromCol), which lie inside the bounds: the rest of
// the start's row, the rows to the end of the bounds, then round from their other end to
// the start itself.
std::vector<Stretch> walkFrom(const SheetBounds& b, int fromRow, int fromCol, bool forward) {
  const int step = forward ? 1 : -1;
  const int rowStart = forward ? b.firstCol : b.lastCol;
  const int rowEnd = forward ? b.lastCol : b.firstCol;
  const int endRow = forward ? b.lastRow : b.firstRow;
  const int otherEndRow = forward ? b.firstRow : b.lastRow;
  std::vector<Stretch> walk;
  walk.reserve(static_cast<size_t>(b.rowCount()) + 1);
  if (fromCol != rowEnd) walk.push_back({fromRow, fromCol + step, rowEnd, false});
  for (int row = fromRow + step; forward ? row <= endRow : row >= endRow; row += step) {
    walk.push_back({row, rowStart, rowEnd, false});
  }
  for (int row = otherEndRow; row != fromRow; row += step) {
    walk.push_back({row, rowStart, rowEnd, true});
  }
  walk.push_back({fromRow, rowStart, fromCol, true});
  return walk;
}

}  // namespace

std::string_view cellLabel(const Worksheet& sheet, const CellRecord& cell) {
  if (cell.kind != CellKind::Label) return {};
  // A label's number is whole; it is rounded as the formatter rounds it.
  const double number = std::nearbyint(cell.value);
  if (!(number >= 1 && number <= INT32_MAX)) return {};
  return sheet.labels.label(static_cast<int>(number));
}

std::string labelTextOf(const Worksheet& sheet, std::string_view label) {
  return screenText(sheet, labelBody(label));
}

std::optional<std::string> cellFormulaText(const Worksheet& sheet, int row, int col) {
  const std::optional<std::string_view> compiled = sheet.formula(row, col);
  if (!compiled) return std::nullopt;
  return screenText(sheet, formulaText(*compiled, row, col, sheet.version));
}

bool cellMatches(const Worksheet& sheet, const TextMatch& match, int row, int col) {
  return CellMatcher(sheet, match).matches(row, col);
}

std::optional<FoundCell> findCell(const Worksheet& sheet, const TextMatch& match, CellAddress from,
                                  SearchDirection direction, SearchedColumns columns) {
  const SheetBounds& b = sheet.bounds;
  if (match.empty() || b.lastRow < b.firstRow || b.lastCol < b.firstCol) return std::nullopt;
  std::vector<bool> searched(static_cast<size_t>(b.colCount()), true);
  if (columns == SearchedColumns::Shown) {
    for (int col = b.firstCol; col <= b.lastCol; ++col) {
      searched[static_cast<size_t>(col - b.firstCol)] = sheet.width(col) > 0;
    }
  }
  const bool forward = direction == SearchDirection::Forward;
  const std::vector<Stretch> walk =
      walkFrom(b, std::clamp<int>(from.row, b.firstRow, b.lastRow),
               std::clamp<int>(from.col, b.firstCol, b.lastCol), forward);

  // Bands are handed out in the walk's order, and none after the earliest that found a
  // cell: its find is the answer, whatever the bands after it hold.
  const size_t bands = (walk.size() + kBandRows - 1) / kBandRows;
  std::vector<std::optional<FoundCell>> found(bands);
  std::atomic<size_t> nextBand{0};
  std::atomic<size_t> firstFound{SIZE_MAX};
  auto work = [&] {
    CellMatcher matcher(sheet, match);
    const int step = forward ? 1 : -1;
    for (;;) {
      const size_t band = nextBand.fetch_add(1);
      if (band >= bands || band > firstFound.load()) return;
      const size_t end = std::min(walk.size(), (band + 1) * kBandRows);
      for (size_t i = band * kBandRows; i < end && !found[band]; ++i) {
        const Stretch& s = walk[i];
        for (int col = s.first; forward ? col <= s.last : col >= s.last; col += step) {
          if (!searched[static_cast<size_t>(col - b.firstCol)] || !matcher.matches(s.row, col)) {
            continue;
          }
          found[band] = FoundCell{{s.row, col}, s.wrapped};
          break;
        }
      }
      if (!found[band]) continue;
      size_t earliest = firstFound.load();
      while (band < earliest && !firstFound.compare_exchange_weak(earliest, band)) {
      }
      return;
    }
  };
  onThreads(threadsFor(static_cast<int64_t>(b.rowCount()) * b.colCount()), work);
  const size_t earliest = firstFound.load();
  if (earliest == SIZE_MAX) return std::nullopt;
  return found[earliest];
}

void forEachMatchingCell(const Worksheet& sheet, const TextMatch& match,
                         const std::function<void(int row, int col)>& each) {
  const SheetBounds& b = sheet.bounds;
  if (match.empty() || b.lastRow < b.firstRow || b.lastCol < b.firstCol) return;
  const size_t bands = (static_cast<size_t>(b.rowCount()) + kBandRows - 1) / kBandRows;
  std::vector<std::vector<CellAddress>> found(bands);
  std::atomic<size_t> nextBand{0};
  auto work = [&] {
    CellMatcher matcher(sheet, match);
    for (size_t band = nextBand.fetch_add(1); band < bands; band = nextBand.fetch_add(1)) {
      const int first = b.firstRow + static_cast<int>(band * kBandRows);
      const int last = std::min<int>(b.lastRow, first + static_cast<int>(kBandRows) - 1);
      for (int row = first; row <= last; ++row) {
        for (int col = b.firstCol; col <= b.lastCol; ++col) {
          if (matcher.matches(row, col)) found[band].push_back({row, col});
        }
      }
    }
  };
  onThreads(threadsFor(static_cast<int64_t>(b.rowCount()) * b.colCount()), work);
  for (const std::vector<CellAddress>& band : found) {
    for (const CellAddress& cell : band) each(cell.row, cell.col);
  }
}

std::u32string matchedGlyphs(const Worksheet& sheet, int row, int col) {
  std::u32string shown = cellGlyphs(sheet, row, col);
  const size_t first = shown.find_first_not_of(U' ');
  if (first != std::u32string::npos) {
    return shown.substr(first, shown.find_last_not_of(U' ') - first + 1);
  }
  const bool lics = sheetTextIsLics(sheet);
  const std::string_view label = labelBody(cellLabel(sheet, sheet.cell(row, col)));
  if (!label.empty()) return textGlyphs(label, lics);
  const std::optional<std::string_view> compiled = sheet.formula(row, col);
  if (!compiled) return {};
  return textGlyphs(formulaText(*compiled, row, col, sheet.version), lics);
}

}  // namespace gridly
