#pragma once
// InputSource: where key presses and mouse reports come from. The real one decodes the
// terminal's bytes (TerminalInput); tests use a scripted one.

#include <string>
#include <utility>
#include <vector>

#include "platform/mouse_driver.h"

namespace gridly {

struct InputEvent {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  std::string key;  ///< for Key: one character, or NUL + scan code
  MouseReport mouse;
};

/// The event of a key press, `text` being its key text.
inline InputEvent makeKeyEvent(std::string text) {
  InputEvent event;
  event.key = std::move(text);
  return event;
}

class InputSource {
 public:
  virtual ~InputSource() = default;

  /// Waits at most `timeoutMs` for input (0: does not wait; negative: no limit) and returns
  /// what arrived, possibly nothing.
  virtual std::vector<InputEvent> read(int timeoutMs) = 0;

  /// Everything that has arrived by now, without waiting: what repeated read(0) calls would
  /// give, except that a sequence left incomplete is settled at once, as all its bytes came
  /// before now. This is how the keyboard takes in, or drops, the input of a time in which
  /// the program read none. The default suits a source whose input only comes as it is
  /// read: nothing has arrived.
  virtual std::vector<InputEvent> readArrived() { return {}; }
};

}  // namespace gridly
