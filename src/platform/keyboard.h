#pragma once
// Keyboard: the program's reading of keys, over an InputSource. Mouse reports that arrive
// with the keys go to the MouseDriver. The program's loops poll readKey() and, when
// nothing is there, block in waitForInput(), which first shows the screen: so the user sees
// every change before the program waits, and waiting costs no CPU.

#include <deque>
#include <string>

namespace gridly {

class InputSource;
class MouseDriver;
class TextScreen;

class Keyboard {
 public:
  Keyboard(InputSource& source, MouseDriver& mouse, TextScreen& screen)
      : source_(source), mouse_(mouse), screen_(screen) {}

  /// The next key without waiting: "" when none, one character, or NUL + scan code.
  std::string readKey();

  /// Presents the screen (the mouse pointer drawn where it is shown), then blocks until
  /// input arrives or `timeoutMs` passes (negative: no limit).
  void waitForInput(int timeoutMs);

  /// Presents the screen without waiting.
  void present();

 private:
  void take(int timeoutMs);

  InputSource& source_;
  MouseDriver& mouse_;
  TextScreen& screen_;
  std::deque<std::string> keys_;
};

}  // namespace gridly
