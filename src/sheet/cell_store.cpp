#include "sheet/cell_store.h"

#include <cstring>

namespace gridly {

CellStore::CellStore(const CellStore& other)
    : arena_(sizeof(Block)),
      blocks_(other.blocks_.size(), nullptr),
      hasFormulas_(other.hasFormulas_),
      blocksAcross_(other.blocksAcross_),
      firstRow_(other.firstRow_),
      firstCol_(other.firstCol_) {
  for (size_t i = 0; i < blocks_.size(); ++i) {
    if (other.blocks_[i] != nullptr && makeBlock(i) != nullptr) {
      std::memcpy(blocks_[i], other.blocks_[i], sizeof(Block));
    }
  }
  if (hasFormulas_) {
    formulas_.resize(other.formulas_.size());
    for (size_t i = 0; i < formulas_.size(); ++i) {
      if (!other.formulas_[i]) continue;
      formulas_[i] = std::make_unique<uint32_t[]>(kCellsPerBlock);
      std::memcpy(formulas_[i].get(), other.formulas_[i].get(), kCellsPerBlock * sizeof(uint32_t));
    }
  }
}

CellStore& CellStore::operator=(const CellStore& other) {
  if (this != &other) *this = CellStore(other);
  return *this;
}

void CellStore::reset(const SheetBounds& extent) {
  clear();
  firstRow_ = extent.firstRow;
  firstCol_ = extent.firstCol;
  blocksAcross_ = static_cast<size_t>((extent.colCount() + kBlockCols - 1) / kBlockCols);
  const size_t blocksDown = static_cast<size_t>((extent.rowCount() + kBlockRows - 1) / kBlockRows);
  blocks_.assign(blocksAcross_ * blocksDown, nullptr);
}

void CellStore::clear() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  formulas_.clear();
  formulas_.shrink_to_fit();
  hasFormulas_ = false;
  arena_.release();
  blocksAcross_ = 0;
  blockCount_ = 0;
}

CellStore::Block* CellStore::makeBlock(size_t index) {
  // The arena's memory comes zeroed: every cell of a new block is empty.
  Block* block = static_cast<Block*>(arena_.allocate());
  if (block == nullptr) return nullptr;
  blocks_[index] = block;
  ++blockCount_;
  return block;
}

void CellStore::setFormula(int row, int col, uint32_t reference) {
  const size_t index = blockIndex(row, col);
  if (blocks_[index] == nullptr && makeBlock(index) == nullptr) return;
  if (!hasFormulas_) {
    formulas_.resize(blocks_.size());
    hasFormulas_ = true;
  }
  std::unique_ptr<uint32_t[]>& references = formulas_[index];
  if (!references) references = std::make_unique<uint32_t[]>(kCellsPerBlock);
  references[slot(row, col)] = reference + 1;
}

bool CellStore::formula(int row, int col, uint32_t& reference) const {
  if (!hasFormulas_) return false;
  const std::unique_ptr<uint32_t[]>& references = formulas_[blockIndex(row, col)];
  if (!references) return false;
  const uint32_t stored = references[slot(row, col)];
  if (stored == 0) return false;
  reference = stored - 1;
  return true;
}

}  // namespace gridly
