#pragma once
// Keyboard: the program's reading of keys, over an InputSource. Mouse reports that arrive
// with the keys go to the MouseDriver. The program's loops poll readKey() and, when
// nothing is there, block in waitForInput(), which first shows the screen: so the user sees
// every change before the program waits, and waiting costs no CPU. Work that reads no input
// (a copy or a printout being written) is bracketed by beginBusy() and endBusy(): what the
// user types meanwhile is dropped, not read as commands once the work is done.

#include <deque>
#include <string>
#include <vector>

namespace gridly {

struct InputEvent;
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

  /// The program turns to work during which it reads no input: writing a copy or a
  /// printout, which a spooler may take long to accept. Input that arrived before stays
  /// to be read.
  void beginBusy();
  /// The work is done: the keys and mouse presses that arrived since beginBusy() are
  /// dropped (the pointer still goes where the mouse went), so that keys pressed at a
  /// program that could not answer (an Esc meant to stop a printout) do not act on what
  /// comes after it. Does nothing when the program is not busy.
  void endBusy();

 private:
  void take(int timeoutMs);
  void accept(std::vector<InputEvent> events);

  InputSource& source_;
  MouseDriver& mouse_;
  TextScreen& screen_;
  std::deque<std::string> keys_;
  bool busy_ = false;
};

}  // namespace gridly
