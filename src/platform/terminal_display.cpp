#include "platform/terminal_display.h"

#include <algorithm>

#include "platform/code_page_437.h"
#include "platform/frame_diff.h"
#include "platform/terminal_output.h"

namespace gridly {
namespace {

// PC colour numbers in ANSI order: the PC counts blue, green, red as bits 0, 1, 2; ANSI
// counts red, green, blue.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalCaps caps, TerminalOutput& output,
                                 std::function<TerminalSize()> size, bool utf8)
    : caps_(std::move(caps)), output_(output), size_(std::move(size)), utf8_(utf8) {}

TerminalDisplay::Pen TerminalDisplay::penFor(uint8_t attr) const {
  Pen pen;
  const int fg = attr & 0x07;
  const bool bright = (attr & 0x08) != 0;
  const int bg = (attr >> 4) & 0x07;
  pen.blink = (attr & 0x80) != 0;
  if (caps_.colors >= 16) {
    pen.fg = kAnsiOfPc[fg] + (bright ? 8 : 0);
    pen.bg = kAnsiOfPc[bg];
  } else if (caps_.colors >= 8) {
    pen.fg = kAnsiOfPc[fg];
    pen.bg = kAnsiOfPc[bg];
    pen.bold = bright;
  } else {
    // Without colours, any background but black stands out the only way it can.
    pen.reverse = bg != 0;
    pen.bold = bright;
  }
  return pen;
}

void TerminalDisplay::setAttr(uint8_t attr, std::string& out) {
  if (penAttr_ == attr) return;
  const Pen want = penFor(attr);
  // Attributes can only be switched off all at once.
  if (penAttr_ < 0 || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
      (pen_.reverse && !want.reverse)) {
    out += caps_.exitAttributes;
    pen_ = Pen{};
  }
  if (want.bold && !pen_.bold) out += caps_.bold;
  if (want.blink && !pen_.blink) out += caps_.blink;
  if (want.reverse && !pen_.reverse) out += caps_.reverse;
  if (want.fg >= 0 && want.fg != pen_.fg) out += expandCap(caps_.setForeground, want.fg);
  if (want.bg >= 0 && want.bg != pen_.bg) out += expandCap(caps_.setBackground, want.bg);
  pen_ = want;
  penAttr_ = attr;
}

void TerminalDisplay::moveTo(int row, int col, std::string& out) {
  if (penRow_ == row && penCol_ == col) return;
  out += expandCap(caps_.cursorAddress, row - 1, col - 1);
  penRow_ = row;
  penCol_ = col;
}

void TerminalDisplay::skipTo(int row, int col, std::string& out) {
  // A short gap of cells that are already right costs fewer bytes sent again than a
  // cursor address, if they are in the colours the pen has.
  if (penRow_ != row || penCol_ >= col || penAttr_ < 0) return;
  std::string gap;
  for (int c = penCol_; c < col; ++c) {
    const ScreenCell& shown = sent_[static_cast<size_t>(row - 1) * sentColumns_ + (c - 1)];
    if (shown.attr != penAttr_) return;
    putGlyph(shown.ch, gap);
  }
  if (gap.size() >= expandCap(caps_.cursorAddress, row - 1, col - 1).size()) return;
  out += gap;
  penCol_ = col;
}

void TerminalDisplay::putGlyph(uint8_t ch, std::string& out) const {
  if (utf8_) {
    appendCp437Utf8(ch, out);
  } else {
    out.push_back(cp437AsciiStandIn(ch));
  }
}

void TerminalDisplay::present(const DisplayFrame& frame) {
  if (frame.cells == nullptr) return;
  const std::vector<ScreenCell>& cells = *frame.cells;
  const int columns = frame.columns;
  if (columns < 1) return;
  const int lines = std::min<int>(frame.lines, static_cast<int>(cells.size() / columns));
  const TerminalSize size = size_();
  if (size != sentSize_ || lines != sentLines_ || columns != sentColumns_) repaint_ = true;

  std::string out;
  if (repaint_) {
    out += caps_.exitAttributes;
    out += caps_.clearScreen;
    penRow_ = caps_.clearScreen.empty() ? 0 : 1;
    penCol_ = 1;
    penAttr_ = -1;
    sent_.clear();  // nothing of it is on the terminal now: every visible cell changed
  }
  const int visibleRows = std::min(lines, size.rows);
  const int visibleCols = std::min(columns, size.columns);
  const std::vector<CellRun> runs = changedRuns(sent_, frame, visibleRows, visibleCols);
  if (repaint_) sent_.assign(static_cast<size_t>(lines) * columns, ScreenCell{});
  sentColumns_ = columns;
  // Writing the bottom-right cell of a terminal that wraps at once would scroll it.
  const bool lastCellScrolls = caps_.autoMargins && !caps_.eatNewlineGlitch;

  for (const CellRun& run : runs) {
    const int row = run.row;
    for (int col = run.col; col < run.col + run.length; ++col) {
      const ScreenCell cell = shownCell(frame, row, col);
      sent_[static_cast<size_t>(row - 1) * columns + (col - 1)] = cell;
      if (lastCellScrolls && row == size.rows && col == size.columns) continue;
      skipTo(row, col, out);
      moveTo(row, col, out);
      setAttr(cell.attr, out);
      putGlyph(cell.ch, out);
      // After the last column the terminal's cursor may wait to wrap; do not guess.
      if (++penCol_ > size.columns) penRow_ = 0;
    }
  }
  repaint_ = false;
  sentLines_ = lines;
  sentSize_ = size;

  cursorRow_ = std::clamp(frame.cursorRow, 1, std::max(visibleRows, 1));
  cursorCol_ = std::clamp(frame.cursorCol, 1, std::max(visibleCols, 1));
  moveTo(cursorRow_, cursorCol_, out);
  if (!out.empty()) output_.write(out);
}

void TerminalDisplay::beep() {
  output_.write(caps_.bell);
}

void TerminalDisplay::finish() {
  std::string out = caps_.exitAttributes;
  penAttr_ = -1;
  moveTo(cursorRow_, cursorCol_, out);
  out += caps_.cursorNormal;
  out += caps_.carriageReturn;
  out += "\n";
  penRow_ = 0;
  output_.write(out);
}

}  // namespace gridly
