#include "sheet/worksheet.h"

#include <algorithm>
#include <cstring>

namespace gridly {

std::string columnNameFor(int col) {
  if (col < 0) return "?";
  if (col < 26) return std::string(1, static_cast<char>('A' + col));
  return std::string{static_cast<char>('A' + col / 26 - 1), static_cast<char>('A' + col % 26)};
}

LabelTable::LabelTable(const LabelTable& other)
    : texts_(other.texts_), count_(0), capacity_(other.capacity_) {
  for (const uint32_t* chunk : other.startChunks_) {
    if (!newStartChunk()) break;
    std::memcpy(startChunks_.back(), chunk, kStartsPerChunk * sizeof(uint32_t));
  }
  if (startChunks_.size() == other.startChunks_.size()) {
    count_ = other.count_;
    freed_ = other.freed_;
  }
}

LabelTable& LabelTable::operator=(const LabelTable& other) {
  if (this != &other) *this = LabelTable(other);
  return *this;
}

bool LabelTable::replaceLabel(int number, std::string_view front, std::string_view text) {
  if (number < 1 || number > count_) return false;
  const uint32_t start = texts_.addShared(front, text);
  if (start == TextPool::kNoReference) return false;
  const auto index = static_cast<size_t>(number - 1);
  startChunks_[index / kStartsPerChunk][index % kStartsPerChunk] = start;
  return true;
}

void LabelTable::clearLabels(int capacity) {
  texts_.clear();
  startChunks_.clear();
  freed_.clear();
  startChunks_.shrink_to_fit();
  startArena_.reset();
  count_ = 0;
  capacity_ = std::max(capacity, 0);
}

bool LabelTable::newStartChunk() {
  auto* chunk = static_cast<uint32_t*>(startArena_.allocate());
  if (chunk == nullptr) return false;
  startChunks_.push_back(chunk);
  return true;
}

void Worksheet::makeColumns() {
  columns_.clear();
  if (extent.lastRow < extent.firstRow || extent.lastCol < extent.firstCol) return;
  columns_.resize(static_cast<size_t>(extent.colCount()));
  for (int col = extent.firstCol; col <= extent.lastCol; ++col) {
    columns_[static_cast<size_t>(col - extent.firstCol)].name = columnNameFor(col);
  }
}

namespace {

// The extent kept inside rows 0..lastRow and columns A..IV, whatever the caller asks, so
// that the store and the columns never take more room than a sheet of that size. A side
// that ends before it starts stays inverted: the sheet is empty.
SheetBounds keptInside(const SheetBounds& asked, int lastRow) {
  SheetBounds inside = asked;
  inside.firstRow = static_cast<int16_t>(std::clamp<int>(inside.firstRow, 0, lastRow));
  inside.lastRow = static_cast<int16_t>(std::min<int>(inside.lastRow, lastRow));
  inside.firstCol =
      static_cast<int16_t>(std::clamp<int>(inside.firstCol, 0, Worksheet::kLastWholeCol));
  inside.lastCol = static_cast<int16_t>(std::min<int>(inside.lastCol, Worksheet::kLastWholeCol));
  return inside;
}

}  // namespace

void Worksheet::sizeWorksheet(const SheetBounds& newExtent) {
  // The default mode's grids may lie anywhere a RANGE record can put them.
  size(keptInside(newExtent, INT16_MAX), false);
}

void Worksheet::sizeWholeSheet(const SheetBounds& newExtent) {
  size(keptInside(newExtent, kLastWholeRow), true);
}

void Worksheet::size(const SheetBounds& newExtent, bool whole) {
  whole_ = whole;
  extent = newExtent;
  bounds = newExtent;
  store_.clear();
  formulas_.clear();
  makeColumns();
  if (!columns_.empty()) store_.reset(extent);
}

void Worksheet::trimMemory() {
  store_.trimMemory();
  formulas_.trimMemory();
  labels.trimMemory();
}

void Worksheet::setFormula(int row, int col, std::string_view compiled) {
  if (!whole_ || !keepFormulas || !inExtent(row, col)) return;
  const uint32_t reference = formulas_.addShared({}, compiled);
  if (reference != TextPool::kNoReference) store_.setFormula(row, col, reference);
}

std::optional<std::string_view> Worksheet::formula(int row, int col) const {
  uint32_t reference = 0;
  if (!inExtent(row, col) || !store_.formula(row, col, reference)) return std::nullopt;
  return formulas_.at(reference);
}

const Column* Worksheet::column(int col) const {
  if (columns_.empty() || col < extent.firstCol || col > extent.lastCol) return nullptr;
  return &columns_[static_cast<size_t>(col - extent.firstCol)];
}

Column* Worksheet::column(int col) {
  return const_cast<Column*>(static_cast<const Worksheet*>(this)->column(col));
}

int Worksheet::width(int col) const {
  const Column* entry = column(col);
  return entry ? entry->width : 0;
}

std::string Worksheet::columnName(int col) const {
  const Column* entry = column(col);
  return entry ? entry->name : columnNameFor(col);
}

}  // namespace gridly
