#include "sheet/worksheet.h"

namespace gridly {

namespace {
const CellRecord kEmptyCell{};
const std::string kEmptyText;
}  // namespace

std::string columnNameFor(int col) {
  if (col < 0) return "?";
  if (col < 26) return std::string(1, static_cast<char>('A' + col));
  return std::string{static_cast<char>('A' + col / 26 - 1), static_cast<char>('A' + col % 26)};
}

int LabelTable::addLabel(std::string text) {
  if (labelCount() >= kCapacity) return 0;
  texts_.push_back(std::move(text));
  return labelCount();
}

void LabelTable::clearLabels() {
  texts_.clear();
  texts_.reserve(kCapacity);
}

const std::string& LabelTable::label(int number) const {
  if (number < 1 || number > labelCount()) return kEmptyText;
  return texts_[static_cast<size_t>(number - 1)];
}

void Worksheet::sizeWorksheet(const SheetBounds& newExtent) {
  extent = newExtent;
  bounds = newExtent;
  cells_.clear();
  display_.clear();
  columns_.clear();
  if (extent.lastRow < extent.firstRow || extent.lastCol < extent.firstCol) return;
  const size_t count = static_cast<size_t>(extent.rowCount()) * extent.colCount();
  cells_.assign(count, CellRecord{});
  display_.assign(count, std::string());
  columns_.resize(static_cast<size_t>(extent.colCount()));
  for (int col = extent.firstCol; col <= extent.lastCol; ++col) {
    columns_[static_cast<size_t>(col - extent.firstCol)].name = columnNameFor(col);
  }
}

bool Worksheet::inExtent(int row, int col) const {
  return !columns_.empty() && extent.contains(row, col);
}

size_t Worksheet::indexOf(int row, int col) const {
  return static_cast<size_t>(row - extent.firstRow) * extent.colCount() + (col - extent.firstCol);
}

const CellRecord& Worksheet::cell(int row, int col) const {
  return inExtent(row, col) ? cells_[indexOf(row, col)] : kEmptyCell;
}

void Worksheet::setCell(int row, int col, const CellRecord& record) {
  if (inExtent(row, col)) cells_[indexOf(row, col)] = record;
}

const std::string& Worksheet::displayText(int row, int col) const {
  return inExtent(row, col) ? display_[indexOf(row, col)] : kEmptyText;
}

void Worksheet::setDisplayText(int row, int col, std::string text) {
  if (inExtent(row, col)) display_[indexOf(row, col)] = std::move(text);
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
