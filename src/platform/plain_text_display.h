#pragma once
// PlainTextDisplay: the display of a run whose standard output is not a terminal. The cell
// buffer is shown nowhere; what the program prints with the console operations goes out
// as plain lines of text through the TextStreams, where they route the console.

#include "platform/display.h"

namespace gridly {

class TextStreams;

class PlainTextDisplay final : public Display {
 public:
  /// `streams` must outlive the display.
  explicit PlainTextDisplay(TextStreams& streams) : streams_(streams) {}

  /// Nothing is shown: there is no screen to show it on.
  void present(const DisplayFrame&) override {}
  /// The classic screen's size: the program never offers the taller modes here.
  int rows() const override { return 25; }
  int columns() const override { return 80; }
  /// A bell is a control character: a stream of text gets none.
  void beep() override {}
  void writeConsoleText(std::string_view text, bool lineEnd) override;

 private:
  TextStreams& streams_;
};

}  // namespace gridly
