#include "sheet/cell_store.h"

namespace gridly {

void CellStore::reset(const SheetBounds& extent) {
  firstRow_ = extent.firstRow;
  firstCol_ = extent.firstCol;
  blocksAcross_ = static_cast<size_t>((extent.colCount() + kBlockSide - 1) / kBlockSide);
  const size_t blocksDown = static_cast<size_t>((extent.rowCount() + kBlockSide - 1) / kBlockSide);
  blocks_.clear();
  blocks_.shrink_to_fit();
  blocks_.resize(blocksAcross_ * blocksDown);
  blockCount_ = 0;
}

void CellStore::clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  blocksAcross_ = 0;
  blockCount_ = 0;
}

CellRecord CellStore::get(int row, int col) const {
  const Block* block = blocks_[blockIndex(row, col)].get();
  if (block == nullptr) return {};
  const int at = slot(row, col, firstRow_, firstCol_);
  const auto kind = static_cast<CellKind>(block->kinds[at]);
  if (kind == CellKind::Empty) return {};
  return {kind, block->formats[at], block->values[at]};
}

CellStore::Block& CellStore::blockFor(int row, int col) {
  std::unique_ptr<Block>& block = blocks_[blockIndex(row, col)];
  if (!block) {
    // Value-initialised: every cell of a new block is empty.
    block = std::make_unique<Block>();
    ++blockCount_;
  }
  return *block;
}

void CellStore::put(int row, int col, const CellRecord& cell, bool keepFormula) {
  Block& block = blockFor(row, col);
  const int at = slot(row, col, firstRow_, firstCol_);
  block.kinds[at] = static_cast<char>(cell.kind);
  block.formats[at] = static_cast<uint8_t>(cell.format);
  block.values[at] = cell.value;
  if (block.formulas && !keepFormula) block.formulas[at] = 0;
}

void CellStore::setFormula(int row, int col, uint32_t reference) {
  Block& block = blockFor(row, col);
  if (!block.formulas) block.formulas = std::make_unique<uint32_t[]>(kCellsPerBlock);
  block.formulas[slot(row, col, firstRow_, firstCol_)] = reference + 1;
}

bool CellStore::formula(int row, int col, uint32_t& reference) const {
  const Block* block = blocks_[blockIndex(row, col)].get();
  if (block == nullptr || !block->formulas) return false;
  const uint32_t stored = block->formulas[slot(row, col, firstRow_, firstCol_)];
  if (stored == 0) return false;
  reference = stored - 1;
  return true;
}

}  // namespace gridly
