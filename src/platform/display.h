#pragma once
// Display: where the text screen's cells become visible. Abstract so that tests can look
// at exactly what would be shown; the real one is TerminalDisplay.

#include <cstdint>
#include <string_view>
#include <vector>

namespace gridly {

/// One cell of the PC text screen: a code page 437 character and its attribute byte
/// (foreground bits 0-3, background bits 4-6, blink bit 7).
struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

/// Everything a display needs for one presentation.
struct DisplayFrame {
  const std::vector<ScreenCell>* cells = nullptr;  ///< lines x columns, row-major
  int lines = 25;                                  ///< 25, 43 or 50, or a window's height
  int columns = 80;                                ///< 80, or a window's width
  int cursorRow = 1;                               ///< text cursor, 1-based
  int cursorCol = 1;
  int pointerRow = 0;  ///< mouse pointer cell drawn inverted; 0 = not shown
  int pointerCol = 0;
};

class Display {
 public:
  virtual ~Display() = default;

  /// Makes the frame visible. Only what changed since the last call needs to be sent.
  virtual void present(const DisplayFrame& frame) = 0;

  /// Rows and columns the display can show (a terminal's current size).
  virtual int rows() const = 0;
  virtual int columns() const = 0;

  /// Sounds the bell.
  virtual void beep() = 0;

  /// Text as the console operations write it (`lineEnd`: the line is done), for a display
  /// that shows no cells but the program's lines as a stream of text. A display that shows
  /// the cells has already got them in the frames and ignores this.
  virtual void writeConsoleText(std::string_view /*text*/, bool /*lineEnd*/) {}
};

}  // namespace gridly
