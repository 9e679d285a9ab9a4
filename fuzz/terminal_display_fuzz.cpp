// The terminal display over any screen contents, colours, text-mode heights, screens as
// large as a window, terminal sizes and capabilities. What it sends is played on a small terminal
// model: the bytes must be text (valid UTF-8, or ASCII for a terminal without it) and the control
// sequences the capabilities give, every cursor address a cell the terminal has, and no character
// may make the terminal wrap past its last row and scroll. After each presentation the
// terminal shows the screen's characters wherever both reach; after the finish the
// attributes are back to normal.
//
// Input: a capabilities byte (colours, margins, UTF-8), the terminal's rows and columns,
// then operations: set a cell, write a run of cells, change the screen's size (a text
// height, or a screen wider than 80 as a window's), resize the terminal, present,
// invalidate, beep, finish.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/code_page_437.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"

namespace gridly::fuzz {
namespace {

constexpr char32_t kUnknown = 0xFFFFFFFF;  // what the terminal shows there is not ours

// A terminal as far as the display drives it: a grid of characters, a cursor that waits
// to wrap where the terminal does so, and whether the attributes are the normal ones.
class TerminalModel {
 public:
  TerminalModel(const TerminalCaps& caps, bool utf8) : caps_(caps), utf8_(utf8) {}

  void resize(int rows, int cols) {
    std::vector<char32_t> grid(static_cast<size_t>(rows) * cols, kUnknown);
    for (int r = 1; r <= std::min(rows, rows_); ++r) {
      for (int c = 1; c <= std::min(cols, cols_); ++c) grid[index(r, c, cols)] = at(r, c);
    }
    grid_ = std::move(grid);
    rows_ = rows;
    cols_ = cols;
    row_ = std::min(row_, rows_);
    col_ = std::min(col_, cols_);
    wrapPending_ = false;
  }

  /// Something else wrote on the terminal (a shell): nothing on it is known any more.
  void scramble() {
    std::fill(grid_.begin(), grid_.end(), kUnknown);
    normalAttributes_ = false;
  }

  void play(std::string_view bytes, bool mayScroll) {
    mayScroll_ = mayScroll;
    size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<uint8_t>(bytes[i]);
      if (byte == 0x1B) {
        i = controlSequence(bytes, i);
      } else if (byte == '\a') {
        ++i;
      } else if (byte == '\r') {
        col_ = 1;
        wrapPending_ = false;
        ++i;
      } else if (byte == '\n') {
        lineFeed();
        ++i;
      } else {
        i = character(bytes, i);
      }
    }
  }

  char32_t at(int row, int col) const { return grid_[index(row, col, cols_)]; }
  bool normalAttributes() const { return normalAttributes_; }

 private:
  static size_t index(int row, int col, int cols) {
    return static_cast<size_t>(row - 1) * cols + (col - 1);
  }

  void lineFeed() {
    wrapPending_ = false;
    if (row_ < rows_) {
      ++row_;
      return;
    }
    require(mayScroll_, "the terminal never scrolls while the screen is shown");
    grid_.erase(grid_.begin(), grid_.begin() + cols_);
    grid_.insert(grid_.end(), static_cast<size_t>(cols_), kUnknown);
  }

  size_t controlSequence(std::string_view bytes, size_t i) {
    require(i + 1 < bytes.size() && bytes[i + 1] == '[', "ESC starts a control sequence");
    size_t j = i + 2;
    bool isPrivate = false;
    if (j < bytes.size() && bytes[j] == '?') {
      isPrivate = true;
      ++j;
    }
    std::vector<int> params;
    int number = -1;
    for (; j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';'); ++j) {
      if (bytes[j] == ';') {
        params.push_back(number);
        number = -1;
      } else {
        number = std::min(std::max(number, 0) * 10 + (bytes[j] - '0'), 100000);
      }
    }
    params.push_back(number);
    require(j < bytes.size(), "a control sequence is sent whole");
    const char final = bytes[j];
    const auto param = [&](size_t k) { return k < params.size() && params[k] > 0 ? params[k] : 1; };
    if (isPrivate) {
      require(final == 'h' || final == 'l', "only modes are private");
    } else if (final == 'H') {
      require(param(0) <= rows_ && param(1) <= cols_, "the cursor goes to a cell there is");
      row_ = param(0);
      col_ = param(1);
      wrapPending_ = false;
    } else if (final == 'J') {
      require(params[0] <= 0, "only the rest of the screen is cleared");
      for (size_t k = index(row_, col_, cols_); k < grid_.size(); ++k) grid_[k] = U' ';
    } else if (final == 'm') {
      for (int value : params) normalAttributes_ = value <= 0;
    } else {
      require(false, "only the control sequences of the capabilities are sent");
    }
    return j + 1;
  }

  size_t character(std::string_view bytes, size_t i) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    require(lead >= 0x20 && lead != 0x7F, "no control character is sent as text");
    char32_t ch = lead;
    size_t length = 1;
    if (lead >= 0x80) {
      require(utf8_, "a terminal without UTF-8 gets ASCII");
      length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      require(lead >= 0xC2 && lead <= 0xF4 && i + length <= bytes.size(), "UTF-8 is whole");
      ch = lead & (0x7F >> length);
      for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(bytes[i + k]);
        require((next & 0xC0) == 0x80, "UTF-8 continues properly");
        ch = ch << 6 | (next & 0x3F);
      }
      require(ch >= 0xA0 && !(ch >= 0xD800 && ch <= 0xDFFF) && ch <= 0x10FFFF,
              "a glyph is a printable character");
    }
    put(ch);
    return i + length;
  }

  void put(char32_t ch) {
    if (wrapPending_) {
      col_ = 1;
      lineFeed();
    }
    grid_[index(row_, col_, cols_)] = ch;
    if (col_ < cols_) {
      ++col_;
    } else if (caps_.autoMargins && caps_.eatNewlineGlitch) {
      wrapPending_ = true;
    } else if (caps_.autoMargins) {
      col_ = 1;
      lineFeed();
    }
  }

  const TerminalCaps& caps_;
  bool utf8_;
  int rows_ = 0;
  int cols_ = 0;
  int row_ = 1;
  int col_ = 1;
  bool wrapPending_ = false;
  bool mayScroll_ = false;
  bool normalAttributes_ = false;
  std::vector<char32_t> grid_;
};

TerminalCaps capsFor(uint8_t choice) {
  TerminalCaps caps = ansiTerminalCaps();
  const int colors[] = {0, 8, 16, 256};
  caps.colors = colors[choice & 3];
  if (caps.colors >= 16) {
    // xterm's form, which reaches the bright colours and beyond.
    caps.setForeground = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    caps.setBackground = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  }
  caps.autoMargins = choice & 4;
  caps.eatNewlineGlitch = choice & 8;
  return caps;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t choice = input.byte();
  const TerminalCaps caps = capsFor(choice);
  const bool utf8 = choice & 16;
  // Terminals up to 120 rows and 298 columns: smaller and larger than every screen.
  const auto terminalSize = [&input] {
    const int rows = 1 + input.byte() % 120;
    return TerminalSize{rows, 1 + input.byte() * 7 % 298};
  };
  TerminalSize terminal = terminalSize();

  StringOutput output;
  TerminalDisplay display(
      caps, output, [&terminal] { return terminal; }, utf8);
  TerminalModel model(caps, utf8);
  model.resize(terminal.rows, terminal.columns);

  int lines = 25;
  int columns = 80;
  std::vector<ScreenCell> cells(static_cast<size_t>(lines) * columns);
  const auto expectedGlyph = [utf8](uint8_t ch) -> char32_t {
    return utf8 ? cp437ToUnicode(ch) : static_cast<char32_t>(cp437AsciiStandIn(ch));
  };

  const auto present = [&](int cursorRow, int cursorCol, int pointerRow, int pointerCol) {
    DisplayFrame frame;
    frame.cells = &cells;
    frame.lines = lines;
    frame.columns = columns;
    frame.cursorRow = cursorRow;
    frame.cursorCol = cursorCol;
    frame.pointerRow = pointerRow;
    frame.pointerCol = pointerCol;
    display.present(frame);
    model.play(output.take(), false);
    const bool lastCellSkipped = caps.autoMargins && !caps.eatNewlineGlitch;
    for (int row = 1; row <= std::min(lines, terminal.rows); ++row) {
      for (int col = 1; col <= std::min(columns, terminal.columns); ++col) {
        if (lastCellSkipped && row == terminal.rows && col == terminal.columns) continue;
        const ScreenCell& cell = cells[static_cast<size_t>(row - 1) * columns + (col - 1)];
        if (model.at(row, col) != expectedGlyph(cell.ch)) {
          std::fprintf(stderr, "row %d col %d of a %dx%d terminal shows U+%04X, not U+%04X\n", row,
                       col, terminal.rows, terminal.columns,
                       static_cast<unsigned>(model.at(row, col)),
                       static_cast<unsigned>(expectedGlyph(cell.ch)));
          require(false, "the terminal shows the screen's characters");
        }
      }
    }
  };

  for (int operations = 0; operations < 64 && !input.empty(); ++operations) {
    switch (input.byte() % 8) {
      case 0: {
        const size_t at = static_cast<size_t>(input.int16() & 0x7FFF) % cells.size();
        cells[at] = ScreenCell{input.byte(), input.byte()};
        break;
      }
      case 1: {
        size_t at = static_cast<size_t>(input.int16() & 0x7FFF) % cells.size();
        const uint8_t attr = input.byte();
        for (char ch : input.text(input.byte() % 100)) {
          cells[at++ % cells.size()] = ScreenCell{static_cast<uint8_t>(ch), attr};
        }
        break;
      }
      case 2: {
        const int heights[] = {25, 43, 50, 25, 60, 100, 31, 25};
        const int widths[] = {80, 80, 132, 200, 250, 81, 80, 297};
        const uint8_t size = input.byte();
        lines = heights[size % 8];
        columns = widths[(size >> 3) % 8];
        cells.assign(static_cast<size_t>(lines) * columns, ScreenCell{});
        break;
      }
      case 3:
        // The program hears of every resize and repaints, as the terminal may have lost
        // what it showed.
        terminal = terminalSize();
        model.resize(terminal.rows, terminal.columns);
        display.invalidate();
        break;
      case 4: {
        const int cursorRow = input.byte(), cursorCol = input.byte();
        const int pointerRow = input.byte() % (lines + 2);
        const int pointerCol = input.int16() % (columns + 2);
        present(cursorRow, cursorCol, pointerRow, pointerCol);
        break;
      }
      case 5:
        display.invalidate();
        model.scramble();
        break;
      case 6:
        display.beep();
        model.play(output.take(), false);
        break;
      case 7:
        present(1, 1, 0, 0);
        display.finish();
        model.play(output.take(), true);
        require(model.normalAttributes(), "the finish leaves normal attributes");
        return 0;
    }
  }
  present(1, 1, 0, 0);
  display.finish();
  model.play(output.take(), true);
  require(model.normalAttributes(), "the finish leaves normal attributes");
  return 0;
}
