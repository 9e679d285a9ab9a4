#include "platform/text_screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/mouse_driver.h"

namespace gridly {

uint8_t makeAttr(int fg, int bg) {
  return static_cast<uint8_t>((fg & 0x0F) | ((fg & 0x10) << 3) | ((bg & 0x0F) << 4));
}

void makeAttr(int fg, int bg, int16_t& attr) {
  attr = makeAttr(fg, bg);
}

TextScreen::TextScreen(Display& display)
    : display_(display), cells_(static_cast<size_t>(lines_) * kColumns) {}

ScreenCell* TextScreen::cellAt(int row, int col) {
  if (row < 1 || row > lines_ || col < 1 || col > columns_) return nullptr;
  return &cells_[static_cast<size_t>(row - 1) * columns_ + (col - 1)];
}

const ScreenCell* TextScreen::cellAt(int row, int col) const {
  return const_cast<TextScreen*>(this)->cellAt(row, col);
}

void TextScreen::putText(std::string_view text, int row, int col) {
  if (row < 1 || col < 1 || col > columns_) return;
  size_t index = static_cast<size_t>(row - 1) * columns_ + (col - 1);
  for (char ch : text) {
    if (index >= cells_.size()) break;
    cells_[index++].ch = static_cast<uint8_t>(ch);
  }
}

void TextScreen::putTextAttr(std::string_view text, int row, int col, uint8_t attr) {
  if (row < 1 || col < 1 || col > columns_) return;
  size_t index = static_cast<size_t>(row - 1) * columns_ + (col - 1);
  for (char ch : text) {
    if (index >= cells_.size()) break;
    cells_[index++] = ScreenCell{static_cast<uint8_t>(ch), attr};
  }
}

void TextScreen::fillAttr(int top, int left, int bottom, int right, uint8_t attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, lines_);
  right = std::min(right, columns_);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) cellAt(row, col)->attr = attr;
  }
}

void TextScreen::clearToLineEnd() {
  const ScreenCell* under = cellAt(cursorRow_, cursorCol_);
  if (under == nullptr) return;
  const uint8_t attr = under->attr;
  for (int col = cursorCol_; col <= columns_; ++col) *cellAt(cursorRow_, col) = {' ', attr};
}

bool TextScreen::hasEga() const {
  return display_.rows() >= 43;
}
bool TextScreen::hasVga() const {
  return display_.rows() >= 50;
}

void TextScreen::clearScreen() {
  std::fill(cells_.begin(), cells_.end(), ScreenCell{' ', attr_});
  cursorRow_ = 1;
  cursorCol_ = 1;
}

void TextScreen::setCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, lines_);
  cursorCol_ = std::clamp(col, 1, columns_);
}

void TextScreen::setColors(int fg, int bg) {
  attr_ = makeAttr(fg, bg);
}

void TextScreen::scrollUp() {
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), ScreenCell{' ', attr_});
}

void TextScreen::writeText(std::string_view text, bool lineEnd) {
  display_.writeConsoleText(text, lineEnd);
  for (char ch : text) {
    if (cursorCol_ > columns_) {
      cursorCol_ = 1;
      if (++cursorRow_ > lines_) {
        scrollUp();
        cursorRow_ = lines_;
      }
    }
    *cellAt(cursorRow_, cursorCol_) = {static_cast<uint8_t>(ch), attr_};
    ++cursorCol_;
  }
  if (lineEnd) {
    cursorCol_ = 1;
    if (++cursorRow_ > lines_) {
      scrollUp();
      cursorRow_ = lines_;
    }
  } else if (cursorCol_ > columns_ && cursorRow_ < lines_) {
    cursorCol_ = 1;
    ++cursorRow_;
  }
  // A cursor left past the last column on the last row stays on it; the next character
  // wraps.
  cursorCol_ = std::min(cursorCol_, columns_ + 1);
}

void TextScreen::writeField(std::string_view text) {
  std::string field(text.substr(0, static_cast<size_t>(columns_)));
  field.resize(static_cast<size_t>(columns_), ' ');
  for (char ch : field) {
    ScreenCell* cell = cellAt(cursorRow_, cursorCol_);
    if (cell == nullptr) break;
    *cell = {static_cast<uint8_t>(ch), attr_};
    if (cursorCol_ < columns_) {
      ++cursorCol_;
    } else if (cursorRow_ < lines_) {
      cursorCol_ = 1;
      ++cursorRow_;
    } else {
      break;  // the last cell of the screen: no scroll
    }
  }
}

uint8_t TextScreen::readScreenChar(int row, int col) const {
  const ScreenCell* cell = cellAt(row, col);
  return cell ? cell->ch : 0;
}

uint8_t TextScreen::readScreenAttr(int row, int col) const {
  const ScreenCell* cell = cellAt(row, col);
  return cell ? cell->attr : 0;
}

void TextScreen::setTextLines(int lines) {
  lines_ = (lines == 43 || lines == 50) ? lines : 25;
  columns_ = kColumns;
  cells_.assign(static_cast<size_t>(lines_) * columns_, ScreenCell{' ', attr_});
  cursorRow_ = 1;
  cursorCol_ = 1;
}

void TextScreen::resize(int lines, int columns) {
  lines = std::clamp(lines, kMinLines, kMaxLines);
  columns = std::clamp(columns, kColumns, kMaxColumns);
  if (lines == lines_ && columns == columns_) return;
  std::vector<ScreenCell> cells(static_cast<size_t>(lines) * columns, ScreenCell{' ', attr_});
  const int keptLines = std::min(lines, lines_);
  const int keptColumns = std::min(columns, columns_);
  for (int row = 0; row < keptLines; ++row) {
    const auto from = cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    std::copy(from, from + keptColumns, cells.begin() + static_cast<std::ptrdiff_t>(row) * columns);
  }
  cells_ = std::move(cells);
  lines_ = lines;
  columns_ = columns;
  cursorRow_ = std::min(cursorRow_, lines_);
  cursorCol_ = std::min(cursorCol_, columns_);
}

int TextScreen::displayRows() const {
  return display_.rows();
}

int TextScreen::displayColumns() const {
  return display_.columns();
}

void TextScreen::beep() {
  display_.beep();
}

void TextScreen::loadGlyph(uint8_t code, const GlyphBitmap& bitmap) {
  glyphs_[code] = bitmap;
}

void TextScreen::restoreFont() {
  glyphs_.clear();
}

void TextScreen::present(int pointerRow, int pointerCol) {
  DisplayFrame frame;
  frame.cells = &cells_;
  frame.lines = lines_;
  frame.columns = columns_;
  frame.cursorRow = cursorRow_;
  frame.cursorCol = std::min(cursorCol_, columns_);
  frame.pointerRow = pointerRow;
  frame.pointerCol = pointerCol;
  display_.present(frame);
}

void TextScreen::flush() {
  int row = 0;
  int col = 0;
  if (pointerMouse_ != nullptr) pointerMouse_->shownPointerCell(row, col);
  present(row, col);
}

std::string TextScreen::rowText(int row) const {
  std::string text;
  if (row < 1 || row > lines_) return text;
  text.reserve(static_cast<size_t>(columns_));
  for (int col = 1; col <= columns_; ++col) text.push_back(static_cast<char>(cellAt(row, col)->ch));
  return text;
}

}  // namespace gridly
