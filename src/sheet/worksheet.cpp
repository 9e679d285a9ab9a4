#include "sheet/worksheet.h"

#include <algorithm>
#include <cstring>

namespace gridly {

namespace {
const std::string kEmptyText;
}  // namespace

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
  if (startChunks_.size() == other.startChunks_.size()) count_ = other.count_;
}

LabelTable& LabelTable::operator=(const LabelTable& other) {
  if (this != &other) *this = LabelTable(other);
  return *this;
}

void LabelTable::clearLabels(int capacity) {
  texts_.clear();
  startChunks_.clear();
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

void Worksheet::sizeWorksheet(const SheetBounds& newExtent) {
  whole_ = false;
  extent = newExtent;
  bounds = newExtent;
  cells_.clear();
  display_.clear();
  store_.clear();
  formulas_.clear();
  makeColumns();
  if (columns_.empty()) return;
  const size_t count = static_cast<size_t>(extent.rowCount()) * extent.colCount();
  cells_.assign(count, CellRecord{});
  display_.assign(count, std::string());
}

void Worksheet::sizeWholeSheet(const SheetBounds& newExtent) {
  whole_ = true;
  extent = newExtent;
  // Kept inside the format's limits, whatever the caller asks, so that the store's blocks
  // stay within what the largest sheet needs.
  extent.firstRow = static_cast<int16_t>(std::clamp<int>(extent.firstRow, 0, kLastWholeRow));
  extent.lastRow = static_cast<int16_t>(std::min<int>(extent.lastRow, kLastWholeRow));
  extent.firstCol = static_cast<int16_t>(std::clamp<int>(extent.firstCol, 0, kLastWholeCol));
  extent.lastCol = static_cast<int16_t>(std::min<int>(extent.lastCol, kLastWholeCol));
  bounds = extent;
  cells_.clear();
  cells_.shrink_to_fit();
  display_.clear();
  display_.shrink_to_fit();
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
  if (!whole_ || !inExtent(row, col) || !store_.formula(row, col, reference)) return std::nullopt;
  return formulas_.at(reference);
}

const std::string& Worksheet::displayText(int row, int col) const {
  return !whole_ && inExtent(row, col) ? display_[indexOf(row, col)] : kEmptyText;
}

void Worksheet::setDisplayText(int row, int col, std::string text) {
  if (!whole_ && inExtent(row, col)) display_[indexOf(row, col)] = std::move(text);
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
