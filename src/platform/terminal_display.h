#pragma once
// TerminalDisplay: presents the text screen on a terminal, through its terminfo
// description, on the terminal's normal screen (so the last picture stays when the
// program ends). It keeps the frame it sent last and sends only the cells that differ
// (changedRuns), in the PC's colours, code page 437 translated to Unicode (or ASCII
// stand-ins when the terminal cannot show Unicode). A terminal smaller than the screen
// shows its top-left part; a screen of any size (one that takes the window's size) is
// presented the same way.

#include <functional>
#include <vector>

#include "platform/display.h"
#include "platform/terminal_caps.h"

namespace gridly {

class TerminalOutput;

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  bool operator==(const TerminalSize&) const = default;
};

class TerminalDisplay final : public Display {
 public:
  /// `output` must outlive the display. `size` tells the terminal's size now; it is asked at
  /// every presentation, so a resize repaints. `utf8`: the terminal shows UTF-8.
  TerminalDisplay(TerminalCaps caps, TerminalOutput& output, std::function<TerminalSize()> size,
                  bool utf8);

  void present(const DisplayFrame& frame) override;
  int rows() const override { return size_().rows; }
  int columns() const override { return size_().columns; }
  void beep() override;

  /// The terminal's picture is no longer what was sent (a shell ran on it, or it was
  /// stopped and continued): the next presentation clears it and sends every cell.
  void invalidate() { repaint_ = true; }

  /// Leaves the last picture for the shell: normal attributes, the terminal cursor on the
  /// last frame's text cursor, then a line end, so the prompt starts on the row below as
  /// it did after a DOS program.
  void finish();

  const TerminalCaps& caps() const { return caps_; }

 private:
  /// How a PC attribute is shown on this terminal.
  struct Pen {
    int fg = -1;  ///< ANSI colour number; -1: the terminal's default
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };

  Pen penFor(uint8_t attr) const;
  void moveTo(int row, int col, std::string& out);
  void skipTo(int row, int col, std::string& out);
  void setAttr(uint8_t attr, std::string& out);
  void putGlyph(uint8_t ch, std::string& out) const;

  TerminalCaps caps_;
  TerminalOutput& output_;
  std::function<TerminalSize()> size_;
  bool utf8_;

  bool repaint_ = true;           ///< the next presentation starts from a cleared terminal
  std::vector<ScreenCell> sent_;  ///< what the terminal shows, sentLines_ x sentColumns_
  int sentLines_ = 0;
  int sentColumns_ = 0;
  TerminalSize sentSize_{0, 0};
  // The terminal's cursor and pen as our bytes left them; row 0 / attr -1: not known.
  int penRow_ = 0;
  int penCol_ = 0;
  int penAttr_ = -1;
  Pen pen_;
  int cursorRow_ = 1;  ///< the text cursor of the last frame, as placed on the terminal
  int cursorCol_ = 1;
};

}  // namespace gridly
