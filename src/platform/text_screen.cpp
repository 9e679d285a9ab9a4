#include "platform/text_screen.h"

#include <algorithm>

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
  if (row < 1 || row > lines_ || col < 1 || col > kColumns) return nullptr;
  return &cells_[static_cast<size_t>(row - 1) * kColumns + (col - 1)];
}

const ScreenCell* TextScreen::cellAt(int row, int col) const {
  return const_cast<TextScreen*>(this)->cellAt(row, col);
}

void TextScreen::putText(std::string_view text, int row, int col) {
  if (row < 1 || col < 1 || col > kColumns) return;
  size_t index = static_cast<size_t>(row - 1) * kColumns + (col - 1);
  for (char ch : text) {
    if (index >= cells_.size()) break;
    cells_[index++].ch = static_cast<uint8_t>(ch);
  }
}

void TextScreen::putTextAttr(std::string_view text, int row, int col, uint8_t attr) {
  if (row < 1 || col < 1 || col > kColumns) return;
  size_t index = static_cast<size_t>(row - 1) * kColumns + (col - 1);
  for (char ch : text) {
    if (index >= cells_.size()) break;
    cells_[index++] = ScreenCell{static_cast<uint8_t>(ch), attr};
  }
}

void TextScreen::fillAttr(int top, int left, int bottom, int right, uint8_t attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, lines_);
  right = std::min(right, kColumns);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) cellAt(row, col)->attr = attr;
  }
}

void TextScreen::clearToLineEnd() {
  const ScreenCell* under = cellAt(cursorRow_, cursorCol_);
  if (under == nullptr) return;
  const uint8_t attr = under->attr;
  for (int col = cursorCol_; col <= kColumns; ++col) *cellAt(cursorRow_, col) = {' ', attr};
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
  cursorCol_ = std::clamp(col, 1, kColumns);
}

void TextScreen::setColors(int fg, int bg) {
  attr_ = makeAttr(fg, bg);
}

void TextScreen::scrollUp() {
  std::move(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), ScreenCell{' ', attr_});
}

void TextScreen::writeText(std::string_view text, bool lineEnd) {
  display_.consoleText(text, lineEnd);
  for (char ch : text) {
    if (cursorCol_ > kColumns) {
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
  } else if (cursorCol_ > kColumns && cursorRow_ < lines_) {
    cursorCol_ = 1;
    ++cursorRow_;
  }
  // A cursor left past column 80 on the last row stays on it; the next character wraps.
  cursorCol_ = std::min(cursorCol_, kColumns + 1);
}

void TextScreen::writeField(std::string_view text) {
  std::string field(text.substr(0, kColumns));
  field.resize(kColumns, ' ');
  for (char ch : field) {
    ScreenCell* cell = cellAt(cursorRow_, cursorCol_);
    if (cell == nullptr) break;
    *cell = {static_cast<uint8_t>(ch), attr_};
    if (cursorCol_ < kColumns) {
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
  cells_.assign(static_cast<size_t>(lines_) * kColumns, ScreenCell{' ', attr_});
  cursorRow_ = 1;
  cursorCol_ = 1;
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
  frame.cursorRow = cursorRow_;
  frame.cursorCol = std::min(cursorCol_, kColumns);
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
  text.reserve(kColumns);
  for (int col = 1; col <= kColumns; ++col) text.push_back(static_cast<char>(cellAt(row, col)->ch));
  return text;
}

}  // namespace gridly
