/*
 * Answers what a cell or rectangle holds, with contentAt() sorting single cells into kinds.
 * counts() sums those kinds into two tables, and count() reads a rectangle's totals from their
 * corners for holdsText() and allNumbers(). strictlyRising() needs the values themselves, so it
 * walks the cells and keeps each finished verdict by the line's corners. Nothing resets these
 * caches, so the sheet must not change once asked.
 */
#include "output/xlsx_sheet_cells.h"

#include <algorithm>
#include <cmath>

#include "sheet/worksheet.h"

namespace gridly {

ReferencedCells::Content SheetCells::contentAt(int row, int col) const {
  switch (sheet_.cell(row, col).kind) {
    case CellKind::Integer:
    case CellKind::Number:
      return Content::Number;
    case CellKind::Label:
      return Content::Text;
    case CellKind::Empty:
      break;
  }
  // An empty cell with a formula is a string formula whose text never came.
  return sheet_.formula(row, col) ? Content::Other : Content::Empty;
}

const SheetCells::Counts& SheetCells::counts() const {
  if (counted_) return counts_;
  counted_ = true;
  const SheetBounds& b = sheet_.bounds;
  Counts& c = counts_;
  c.firstRow = b.firstRow;
  c.firstCol = b.firstCol;
  c.rows = std::max(b.rowCount(), 0);
  c.cols = std::max(b.colCount(), 0);
  const size_t across = static_cast<size_t>(c.cols) + 1;
  const size_t size = (static_cast<size_t>(c.rows) + 1) * across;
  c.text.assign(size, 0);
  c.numbers.assign(size, 0);
  for (int r = 0; r < c.rows; ++r) {
    uint32_t textInRow = 0;
    uint32_t numbersInRow = 0;
    for (int col = 0; col < c.cols; ++col) {
      const Content content = contentAt(c.firstRow + r, c.firstCol + col);
      // Other counts as text, so a range holding a formula without a result passes holdsText() as
      // well as failing allNumbers().
      textInRow += content == Content::Text || content == Content::Other;
      numbersInRow += content == Content::Number;
      const size_t at = (static_cast<size_t>(r) + 1) * across + static_cast<size_t>(col) + 1;
      // The entry is the count above plus this row's so far. Numbers in three cells of a 2 by 2
      // sheet, all but the bottom right, give 1 2 over 2 3; row and column 0 stay zero, which
      // spares count() an edge case.
      c.text[at] = c.text[at - across] + textInRow;
      c.numbers[at] = c.numbers[at - across] + numbersInRow;
    }
  }
  return c;
}

void SheetCells::count(const SheetBounds& area, uint64_t& text, uint64_t& numbers) const {
  text = numbers = 0;
  const Counts& c = counts();
  const int top = std::max<int>(area.firstRow, c.firstRow) - c.firstRow;
  const int bottom = std::min<int>(area.lastRow, c.firstRow + c.rows - 1) - c.firstRow;
  const int left = std::max<int>(area.firstCol, c.firstCol) - c.firstCol;
  const int right = std::min<int>(area.lastCol, c.firstCol + c.cols - 1) - c.firstCol;
  // An area wholly outside the bounds, or a sheet without cells, leaves both totals at zero.
  if (top > bottom || left > right) return;
  const size_t across = static_cast<size_t>(c.cols) + 1;
  const auto sum = [&](const std::vector<uint32_t>& table) {
    const auto at = [&](int r, int col) {
      return static_cast<uint64_t>(
          table[static_cast<size_t>(r) * across + static_cast<size_t>(col)]);
    };
    // For that bottom right cell alone this is 3 - 2 - 2 + 1 = 0; the unsigned dip below zero is
    // undone by the last term.
    return at(bottom + 1, right + 1) - at(top, right + 1) - at(bottom + 1, left) + at(top, left);
  };
  text = sum(c.text);
  numbers = sum(c.numbers);
}

bool SheetCells::holdsText(const SheetBounds& area) const {
  uint64_t text = 0, numbers = 0;
  count(area, text, numbers);
  return text > 0;
}

bool SheetCells::allNumbers(const SheetBounds& area) const {
  uint64_t text = 0, numbers = 0;
  count(area, text, numbers);
  // The area is not clipped here, so one cell beyond the bounds is enough for false.
  const uint64_t cells =
      static_cast<uint64_t>(area.rowCount()) * static_cast<uint64_t>(area.colCount());
  return numbers == cells;
}

bool SheetCells::strictlyRising(const SheetBounds& line) const {
  const auto key = std::make_tuple(line.firstRow, line.lastRow, line.firstCol, line.lastCol);
  const auto known = rising_.find(key);
  if (known != rising_.end()) return known->second;
  const uint64_t cells =
      static_cast<uint64_t>(line.rowCount()) * static_cast<uint64_t>(line.colCount());
  // A refusal is neither charged nor remembered, so a shorter line can still be answered from what
  // is left.
  if (cells > risingBudget_) return false;
  risingBudget_ -= cells;
  bool rising = true;
  double last = -INFINITY;
  bool first = true;
  for (int r = line.firstRow; r <= line.lastRow && rising; ++r) {
    for (int col = line.firstCol; col <= line.lastCol && rising; ++col) {
      const CellRecord cell = sheet_.cell(r, col);
      const bool number = cell.kind == CellKind::Integer || cell.kind == CellKind::Number;
      // An error value among the keys stops either program's search its own way.
      rising = number && std::isfinite(cell.value) && (first || cell.value > last);
      last = cell.value;
      first = false;
    }
  }
  rising_.emplace(key, rising);
  return rising;
}

}  // namespace gridly
