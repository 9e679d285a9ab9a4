#pragma once
// CellStore: the cells of a sheet, held for the cells the file has rather than for the
// rectangle it declares. The sheet is cut into blocks of 4 rows by 64 columns, and
// a block exists only once a cell lands in it: a sheet of ten cells in a RANGE of
// A1..IV8192 costs ten blocks at most, a full one of two million cells 20 MiB. Every cell
// is reached in constant time, in whatever order the records come; a block's rows are
// runs of neighbouring cells, as most files write them.
//
// A cell keeps its kind, its format byte and its value (10 bytes). The blocks that hold a
// formula also keep, for each of their cells, a reference to that cell's compiled formula.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bulk_memory.h"
#include "sheet/cell_record.h"

namespace gridly {

class CellStore {
 public:
  static constexpr int kBlockRows = 4;
  static constexpr int kBlockCols = 64;

  CellStore() : arena_(sizeof(Block)), referenceArena_(kReferenceBytes) {}
  /// A copy holds the same cells and formula references.
  CellStore(const CellStore& other);
  CellStore& operator=(const CellStore& other);
  CellStore(CellStore&&) noexcept = default;
  CellStore& operator=(CellStore&&) noexcept = default;

  /// Forgets every cell and makes room for `extent` (not inverted); all cells empty.
  void reset(const SheetBounds& extent);
  /// Forgets everything; no cell can be stored until the next reset. The memory stays for
  /// the cells to come (see BulkArena).
  void clear();
  /// Gives back the memory that no cell stored since the last clear needed.
  void trimMemory();

  /// The cell at (row, col), which must lie inside the extent.
  CellRecord get(int row, int col) const {
    const Block* block = blocks_[blockIndex(row, col)];
    if (block == nullptr) return {};
    const int at = slot(row, col);
    const auto kind = static_cast<CellKind>(block->kinds[at] & 0xFF);
    if (kind == CellKind::Empty) return {};
    return {kind, static_cast<int16_t>(block->kinds[at] >> 8), block->values[at]};
  }
  /// Stores a cell (its format is kept as a byte); the cell no longer has a formula. Inline:
  /// loading a large sheet stores millions of cells. A cell the system has no memory for is
  /// not stored.
  void put(int row, int col, const CellRecord& cell) {
    const size_t index = blockIndex(row, col);
    Block* block = blocks_[index];
    if (block == nullptr && (block = makeBlock(index)) == nullptr) return;
    const int at = slot(row, col);
    block->kinds[at] = packed(cell.kind, cell.format);
    block->values[at] = cell.value;
    if (hasFormulas_ && formulas_[index]) formulas_[index][at] = 0;
  }
  /// Gives the cell a formula: `reference` as the formula pool gave it.
  void setFormula(int row, int col, uint32_t reference);
  /// Whether the cell has a formula; its reference goes to `reference`.
  bool formula(int row, int col, uint32_t& reference) const;

  /// Blocks made so far (what the cells cost).
  size_t blockCount() const { return blockCount_; }

  class Writer;

 private:
  static constexpr int kCellsPerBlock = kBlockRows * kBlockCols;
  static constexpr size_t kReferenceBytes = kCellsPerBlock * sizeof(uint32_t);
  struct Block {
    double values[kCellsPerBlock];
    uint16_t kinds[kCellsPerBlock];  ///< the kind in bits 0-7, the format byte in bits 8-15
  };
  static uint16_t packed(CellKind kind, int format) {
    return static_cast<uint16_t>(static_cast<uint8_t>(kind) | (format & 0xFF) << 8);
  }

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
  /// The formula references of a block's cells, made with its first formula; null when
  /// the system has no memory for them.
  uint32_t* referencesOf(size_t index);

  BulkArena arena_;
  std::vector<Block*> blocks_;  ///< into arena_; null where no cell was stored
  /// For each block, its cells' formula references + 1 (0: none); made with the first
  /// formula of the sheet, and for a block with its first formula.
  BulkArena referenceArena_;
  std::vector<uint32_t*> formulas_;  ///< into referenceArena_
  bool hasFormulas_ = false;
  size_t blocksAcross_ = 0;
  size_t blockCount_ = 0;
  int firstRow_ = 0;
  int firstCol_ = 0;
};

/// Stores the cells of a run of records one after another, for the reader: it holds the
/// store's layout in members of its own, which the compiler can keep in registers across
/// millions of stores (through the store's, every store of a text could change them as far
/// as it knows), and the block of the cell at hand. One at a time, and none across a reset
/// or clear of its store.
class CellStore::Writer {
 public:
  explicit Writer(CellStore& store)
      : store_(store),
        blocks_(store.blocks_.data()),
        across_(store.blocksAcross_),
        firstRow_(store.firstRow_),
        firstCol_(store.firstCol_) {}

  /// Puts the cell at (row, col), which must lie inside the extent, at hand (making its
  /// block when it has no cell yet); false when the system had no memory for the block.
  bool reach(int row, int col) {
    const auto r = static_cast<unsigned>(row - firstRow_);
    const auto c = static_cast<unsigned>(col - firstCol_);
    const size_t index = r / kBlockRows * across_ + c / kBlockCols;
    if (index != index_ && !enter(index)) return false;
    at_ = static_cast<int>(r % kBlockRows * kBlockCols + c % kBlockCols);
    return true;
  }
  /// What the cell at hand holds.
  CellKind kind() const { return static_cast<CellKind>(block_->kinds[at_] & 0xFF); }
  double value() const { return block_->values[at_]; }
  /// Stores the cell at hand; it no longer has a formula.
  void store(CellKind kind, int format, double value) {
    storeKeepingFormula(kind, format, value);
    if (references_ != nullptr) references_[at_] = 0;
  }
  /// Stores the cell at hand; a formula it has stays.
  void storeKeepingFormula(CellKind kind, int format, double value) {
    block_->kinds[at_] = packed(kind, format);
    block_->values[at_] = value;
  }
  /// Gives the cell at hand a formula: `reference` as the formula pool gave it.
  void setFormula(uint32_t reference) {
    if (references_ == nullptr && (references_ = store_.referencesOf(index_)) == nullptr) return;
    references_[at_] = reference + 1;
  }

 private:
  /// Makes `index` the block at hand.
  bool enter(size_t index);

  CellStore& store_;
  Block** const blocks_;
  const size_t across_;
  const int firstRow_;
  const int firstCol_;
  size_t index_ = SIZE_MAX;
  Block* block_ = nullptr;
  uint32_t* references_ = nullptr;  ///< the block's, or null while it has no formula
  int at_ = 0;
};

}  // namespace gridly
