#include "sheet/cell_store.h"

#include <cstring>

namespace gridly {

CellStore::CellStore(const CellStore& other)
    : arena_(sizeof(Block)),
      blocks_(other.blocks_.size(), nullptr),
      referenceArena_(kReferenceBytes),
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
    formulas_.assign(other.formulas_.size(), nullptr);
    for (size_t i = 0; i < formulas_.size(); ++i) {
      if (other.formulas_[i] != nullptr && blocks_[i] != nullptr && referencesOf(i) != nullptr) {
        std::memcpy(formulas_[i], other.formulas_[i], kReferenceBytes);
      }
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
  arena_.reset();
  referenceArena_.reset();
  blocksAcross_ = 0;
  blockCount_ = 0;
}

void CellStore::trimMemory() {
  arena_.trim();
  referenceArena_.trim();
}

CellStore::Block* CellStore::makeBlock(size_t index) {
  // The arena's memory comes zeroed: every cell of a new block is empty.
  Block* block = static_cast<Block*>(arena_.allocate());
  if (block == nullptr) return nullptr;
  // The loader reads a cell's kind before it stores the cell (to give back the label of one
  // written again). Memory the system has not handed out yet would meet that read with a
  // page of zeros and the store after it with a second fault for a page of its own, which
  // doubles the faults of a large sheet: the kinds are written once here instead.
  std::memset(block->kinds, 0, sizeof block->kinds);
  blocks_[index] = block;
  ++blockCount_;
  return block;
}

uint32_t* CellStore::referencesOf(size_t index) {
  if (!hasFormulas_) {
    formulas_.assign(blocks_.size(), nullptr);
    hasFormulas_ = true;
  }
  // The arena's memory comes zeroed: no cell of the block has a formula yet.
  if (formulas_[index] == nullptr) {
    formulas_[index] = static_cast<uint32_t*>(referenceArena_.allocate());
  }
  return formulas_[index];
}

void CellStore::setFormula(int row, int col, uint32_t reference) {
  const size_t index = blockIndex(row, col);
  if (blocks_[index] == nullptr && makeBlock(index) == nullptr) return;
  uint32_t* references = referencesOf(index);
  if (references != nullptr) references[slot(row, col)] = reference + 1;
}

bool CellStore::formula(int row, int col, uint32_t& reference) const {
  if (!hasFormulas_) return false;
  const uint32_t* references = formulas_[blockIndex(row, col)];
  if (references == nullptr) return false;
  const uint32_t stored = references[slot(row, col)];
  if (stored == 0) return false;
  reference = stored - 1;
  return true;
}

bool CellStore::Writer::enter(size_t index) {
  Block* block = blocks_[index];
  if (block == nullptr && (block = store_.makeBlock(index)) == nullptr) return false;
  index_ = index;
  block_ = block;
  references_ = store_.hasFormulas_ ? store_.formulas_[index] : nullptr;
  return true;
}

}  // namespace gridly
