#pragma once
// ViewerIo: how the viewer and its dialogs talk with the user: keys and clicks in, the bell
// out, and the screen rendered from the viewer's state and shown before every wait, so
// that what the user sees is always the state the next key acts on. Nothing else draws.

#include <functional>
#include <string>

namespace gridly {

class Clock;
class Keyboard;
class MouseDriver;
class TextScreen;

class ViewerIo {
 public:
  /// `render` writes the whole screen from the state; `mouseButtons` is 0 without a mouse.
  /// Everything must outlive the object.
  ViewerIo(TextScreen& screen, Keyboard& keyboard, MouseDriver& mouse, Clock& clock,
           const int& mouseButtons, std::function<void()> render);

  /// The next key without waiting: "" when none, one character, or NUL + scan code.
  std::string readKey();
  /// Renders the screen, shows it and blocks until input arrives or `timeoutMs` passes
  /// (negative: no limit).
  void waitForInput(int timeoutMs);
  /// Renders the screen and shows it now: before work that takes long or hands the
  /// terminal over (a printout, the command shell, the end of the viewer).
  void showNow();
  /// Renders the screen without showing it: the screen is handed back to the caller.
  void renderNow();
  void beep();

  bool mouseFound() const { return mouseButtons_ != 0; }
  /// The screen as the last render left it (its size is the screen the user sees).
  const TextScreen& screen() const { return screen_; }
  MouseDriver& mouse() { return mouse_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }

 private:
  TextScreen& screen_;
  Keyboard& keyboard_;
  MouseDriver& mouse_;
  Clock& clock_;
  const int& mouseButtons_;
  std::function<void()> render_;
};

}  // namespace gridly
