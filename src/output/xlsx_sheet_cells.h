#pragma once
// SheetCells: what the cells of a loaded sheet hold, as the formula translator asks it
// (ReferencedCells). Counting the labels and numbers of a rectangle takes a table of
// running counts over the sheet's bounds, made the first time a rectangle is asked about,
// so that a sheet of a million formulas over ranges is answered in constant time a formula;
// a sheet whose formulas name no range never makes one.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "output/xlsx_formula.h"

namespace gridly {

class Worksheet;

class SheetCells final : public ReferencedCells {
 public:
  /// `sheet` must outlive this object and stay as it is.
  explicit SheetCells(const Worksheet& sheet) : sheet_(sheet) {}

  Content contentAt(int row, int col) const override;
  bool holdsText(const SheetBounds& area) const override;
  bool allNumbers(const SheetBounds& area) const override;
  /// Each line is looked at once; past a budget of cells in all, the answer is false.
  bool strictlyRising(const SheetBounds& line) const override;

 private:
  // Running counts of the cells that hold text (or Other) and of those that hold a number,
  // over the sheet's bounds, one more row and column than they have.
  struct Counts {
    std::vector<uint32_t> text;
    std::vector<uint32_t> numbers;
    int firstRow = 0;
    int firstCol = 0;
    int rows = 0;
    int cols = 0;
  };
  const Counts& counts() const;
  /// Text and number cells of `area` within the bounds (the cells outside are empty).
  void count(const SheetBounds& area, uint64_t& text, uint64_t& numbers) const;

  const Worksheet& sheet_;
  mutable Counts counts_;
  mutable bool counted_ = false;
  mutable std::map<std::tuple<int, int, int, int>, bool> rising_;
  mutable uint64_t risingBudget_ = 16 * 1000 * 1000;
};

}  // namespace gridly
