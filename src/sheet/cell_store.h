#pragma once
// CellStore: the cells of a sheet kept whole, held for the cells the file has rather than
// for the rectangle it declares. The sheet is cut into blocks of 4 rows by 64 columns, and
// a block exists only once a cell lands in it: a sheet of ten cells in a RANGE of
// A1..IV8192 costs ten blocks at most, a full one of two million cells 20 MiB. Every cell
// is reached in constant time, in whatever order the records come; a block's rows are
// runs of neighbouring cells, as most files write them.
//
// A cell keeps its kind, its format byte and its value (10 bytes). The blocks that hold a
// formula also keep, for each of their cells, a reference to that cell's compiled formula.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bulk_memory.h"
#include "sheet/cell_record.h"

namespace gridly {

class CellStore {
 public:
  static constexpr int kBlockRows = 4;
  static constexpr int kBlockCols = 64;

  CellStore() : arena_(sizeof(Block)) {}
  /// A copy holds the same cells and formula references.
  CellStore(const CellStore& other);
  CellStore& operator=(const CellStore& other);
  CellStore(CellStore&&) noexcept = default;
  CellStore& operator=(CellStore&&) noexcept = default;

  /// Forgets every cell and makes room for `extent` (not inverted); all cells empty.
  void reset(const SheetBounds& extent);
  /// Forgets everything; no cell can be stored until the next reset.
  void clear();

  /// The cell at (row, col), which must lie inside the extent.
  CellRecord get(int row, int col) const {
    const Block* block = blocks_[blockIndex(row, col)];
    if (block == nullptr) return {};
    const int at = slot(row, col);
    const auto kind = static_cast<CellKind>(block->kinds[at] & 0xFF);
    if (kind == CellKind::Empty) return {};
    return {kind, static_cast<int16_t>(block->kinds[at] >> 8), block->values[at]};
  }
  /// Stores a cell (its format is kept as a byte); unless `keepFormula`, the cell no longer
  /// has a formula. Inline: loading a large sheet stores millions of cells. A cell the
  /// system has no memory for is not stored.
  void put(int row, int col, const CellRecord& cell, bool keepFormula = false) {
    const size_t index = blockIndex(row, col);
    Block* block = blocks_[index];
    if (block == nullptr && (block = makeBlock(index)) == nullptr) return;
    const int at = slot(row, col);
    block->kinds[at] =
        static_cast<uint16_t>(static_cast<uint8_t>(cell.kind) | (cell.format & 0xFF) << 8);
    block->values[at] = cell.value;
    if (!keepFormula && hasFormulas_ && formulas_[index]) formulas_[index][at] = 0;
  }
  /// Gives the cell a formula: `reference` as the formula pool gave it.
  void setFormula(int row, int col, uint32_t reference);
  /// Whether the cell has a formula; its reference goes to `reference`.
  bool formula(int row, int col, uint32_t& reference) const;

  /// Blocks made so far (what the cells cost).
  size_t blockCount() const { return blockCount_; }

 private:
  static constexpr int kCellsPerBlock = kBlockRows * kBlockCols;
  struct Block {
    double values[kCellsPerBlock];
    uint16_t kinds[kCellsPerBlock];  ///< the kind in bits 0-7, the format byte in bits 8-15
  };

  // Rows and columns are never left of or above the extent, so the offsets are not
  // negative and the divisions are shifts.
  size_t blockIndex(int row, int col) const {
    return static_cast<size_t>(static_cast<unsigned>(row - firstRow_) / kBlockRows) *
               blocksAcross_ +
           static_cast<unsigned>(col - firstCol_) / kBlockCols;
  }
  int slot(int row, int col) const {
    return static_cast<int>((static_cast<unsigned>(row - firstRow_) % kBlockRows) * kBlockCols +
                            static_cast<unsigned>(col - firstCol_) % kBlockCols);
  }
  Block* makeBlock(size_t index);

  BulkArena arena_;
  std::vector<Block*> blocks_;  ///< into arena_; null where no cell was stored
  /// For each block, its cells' formula references + 1 (0: none); made with the first
  /// formula of the sheet, and for a block with its first formula.
  std::vector<std::unique_ptr<uint32_t[]>> formulas_;
  bool hasFormulas_ = false;
  size_t blocksAcross_ = 0;
  size_t blockCount_ = 0;
  int firstRow_ = 0;
  int firstCol_ = 0;
};

}  // namespace gridly
