#pragma once
// TextScreen: the PC text screen as the program sees it, an 80-column cell buffer of 25, 43
// or 50 lines with the direct operations (cells written in place, the text cursor left
// alone) and the console operations (a text cursor and current colours). Nothing reaches
// the user until present() hands the buffer to the Display. A screen that fits its window
// (resize()) is wider and taller than that: every operation then works to its own right
// edge and bottom row.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace gridly {

class MouseDriver;

/// A foreground 0-31 (16-31 blink) and a background 0-7.
struct ColorPair {
  int foreground = 7;
  int background = 0;
};

/// The attribute byte of a colour pair: fg bits 0-3, fg bit 4 into bit 7 (blink), bg bits
/// 0-3 shifted into bits 4-7 (so a background of 8-15 also sets bit 7).
uint8_t makeAttr(int fg, int bg);
inline uint8_t makeAttr(ColorPair pair) {
  return makeAttr(pair.foreground, pair.background);
}
/// The store form: writes the same value (0-255) into a 16-bit variable.
void makeAttr(int fg, int bg, int16_t& attr);

/// An 8x16 glyph bitmap, top scan line first, leftmost pixel in the top bit.
using GlyphBitmap = std::array<uint8_t, 16>;

class TextScreen {
 public:
  /// The PC screen's width, which the screen has unless it was resized to a window.
  static constexpr int kColumns = 80;
  /// The smallest screen, the PC's own; resize() never goes below it.
  static constexpr int kMinLines = 25;
  /// The largest screen resize() makes: a window beyond it (or a terminal that reports a
  /// nonsensical size) shows this much at its top left, so the buffer stays small.
  static constexpr int kMaxLines = 1024;
  static constexpr int kMaxColumns = 1024;

  /// The display must outlive the screen. Starts with 25 lines of blanks in 07h.
  explicit TextScreen(Display& display);

  // Direct operations. Positions are 1-based. Text runs on into the next row past the last
  // column; whatever would fall outside the screen is dropped. (There is one video page,
  // and a terminal has no snow to wait out.)

  /// Writes characters, keeping each cell's attribute. An empty text does nothing.
  void putText(std::string_view text, int row, int col);
  /// Writes characters and gives each cell `attr`.
  void putTextAttr(std::string_view text, int row, int col, uint8_t attr);
  /// Sets the attribute of every cell of the rectangle (cut to the screen), characters kept.
  void fillAttr(int top, int left, int bottom, int right, uint8_t attr);
  /// Blanks the cells from the text cursor to the end of its row in the attribute of the
  /// cell under the cursor. The cursor does not move.
  void clearToLineEnd();
  /// The display can show 43 lines.
  bool hasEga() const;
  /// The display can show 50 lines.
  bool hasVga() const;

  // Console operations.

  /// Every cell becomes a blank in the current colours; the cursor goes to 1,1.
  void clearScreen();
  void setCursor(int row, int col);
  void setColors(int fg, int bg);
  void setColors(ColorPair pair) { setColors(pair.foreground, pair.background); }
  /// Writes at the cursor in the current colours and advances it, wrapping at the last column;
  /// with `lineEnd` the cursor then goes to the next row's start. Reaching past the last
  /// row scrolls the screen up one row.
  void writeText(std::string_view text, bool lineEnd);
  /// The text padded with blanks or cut to the screen's width (80 characters unless it was
  /// resized), written like writeText without a line end and without scrolling (a field on
  /// the last row stays there).
  void writeField(std::string_view text);
  /// Character and attribute at a cell; 0 outside the screen.
  uint8_t readScreenChar(int row, int col) const;
  uint8_t readScreenAttr(int row, int col) const;
  /// 80 columns of 25, 43 or 50 lines (anything else is taken as 25); clears the screen.
  void setTextLines(int lines);
  void beep();

  /// Gives the screen `lines` x `columns` cells, each at least 25 x 80 and at most
  /// kMaxLines x kMaxColumns, for a screen that takes its window's size. What stood in the
  /// part that both sizes share stays, new cells are blanks in the current colours, and
  /// the cursor is kept inside. Nothing is cleared when the size does not change.
  void resize(int lines, int columns);
  /// The size of the display's window now (its rows and columns), which resize() may be
  /// given.
  int displayRows() const;
  int displayColumns() const;

  int lines() const { return lines_; }
  int columns() const { return columns_; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  uint8_t currentAttr() const { return attr_; }

  // Font: a terminal cannot load glyphs, so the screen keeps the table of redefined codes
  // for whoever wants to know (tests, the shutdown's font restore).
  void loadGlyph(uint8_t code, const GlyphBitmap& bitmap);
  void restoreFont();
  const std::map<uint8_t, GlyphBitmap>& loadedGlyphs() const { return glyphs_; }

  /// Hands the buffer to the display, with the mouse pointer drawn at the cell given
  /// (0, 0 when it is not shown).
  void present(int pointerRow = 0, int pointerCol = 0);
  /// Hands the buffer to the display now, with the pointer of the mouse named by
  /// drawPointerOf() where it is shown. For text that must be seen before lengthy work (a
  /// file loading, a printout waiting for the spooler) rather than at the next wait for a
  /// key; the display sends only what changed, so a flush with nothing new costs nothing.
  void flush();
  /// The mouse whose pointer flush() draws; null (the default) draws none. It must outlive
  /// the screen or be taken back.
  void drawPointerOf(const MouseDriver* mouse) { pointerMouse_ = mouse; }

  /// The characters of one row (as many as the screen is wide), for tests and copies of
  /// the screen.
  std::string rowText(int row) const;
  const std::vector<ScreenCell>& cells() const { return cells_; }

 private:
  ScreenCell* cellAt(int row, int col);
  const ScreenCell* cellAt(int row, int col) const;
  void scrollUp();

  Display& display_;
  int lines_ = 25;
  int columns_ = kColumns;
  std::vector<ScreenCell> cells_;  ///< lines_ x columns_, row-major
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  uint8_t attr_ = 0x07;
  std::map<uint8_t, GlyphBitmap> glyphs_;
  const MouseDriver* pointerMouse_ = nullptr;
};

}  // namespace gridly
