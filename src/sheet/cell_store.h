#pragma once
// CellStore: the cells of a sheet kept whole, held for the cells the file has rather than
// for the rectangle it declares. The sheet is cut into blocks of 16 x 16 cells, and a
// block exists only once a cell lands in it: a sheet of ten cells in a RANGE of
// A1..IV8192 costs ten blocks at most, a full one of two million cells about 20 MB. Every
// cell is reached in constant time, in whatever order the records come.
//
// A cell keeps its kind, its format byte and its value (10 bytes); a block that holds a
// formula also keeps, for each of its cells, a reference to that cell's compiled formula.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sheet/cell_record.h"

namespace gridly {

class CellStore {
 public:
  static constexpr int kBlockSide = 16;

  /// Forgets every cell and makes room for `extent` (not inverted); all cells empty.
  void reset(const SheetBounds& extent);
  /// Forgets everything; no cell can be stored until the next reset.
  void clear();

  /// The cell at (row, col), which must lie inside the extent.
  CellRecord get(int row, int col) const;
  /// Stores a cell (its format is kept as a byte); unless `keepFormula`, the cell no longer
  /// has a formula.
  void put(int row, int col, const CellRecord& cell, bool keepFormula = false);
  /// Gives the cell a formula: `reference` as the formula pool gave it.
  void setFormula(int row, int col, uint32_t reference);
  /// Whether the cell has a formula; its reference goes to `reference`.
  bool formula(int row, int col, uint32_t& reference) const;

  /// Blocks made so far (what the cells cost).
  size_t blockCount() const { return blockCount_; }
  static constexpr size_t kBlockBytes = kBlockSide * kBlockSide * (sizeof(double) + 2);

 private:
  static constexpr int kCellsPerBlock = kBlockSide * kBlockSide;
  struct Block {
    double values[kCellsPerBlock];
    char kinds[kCellsPerBlock];
    uint8_t formats[kCellsPerBlock];
    /// 0: no formula; else the formula's reference + 1. Made with the first formula.
    std::unique_ptr<uint32_t[]> formulas;
  };

  size_t blockIndex(int row, int col) const {
    return static_cast<size_t>((row - firstRow_) / kBlockSide) * blocksAcross_ +
           static_cast<size_t>((col - firstCol_) / kBlockSide);
  }
  static int slot(int row, int col, int firstRow, int firstCol) {
    return ((row - firstRow) % kBlockSide) * kBlockSide + (col - firstCol) % kBlockSide;
  }
  Block& blockFor(int row, int col);

  std::vector<std::unique_ptr<Block>> blocks_;
  size_t blocksAcross_ = 0;
  size_t blockCount_ = 0;
  int firstRow_ = 0;
  int firstCol_ = 0;
};

}  // namespace gridly
