#pragma once
// InputSource: where key presses and mouse reports come from. The real one decodes the
// terminal's bytes (TerminalInput); tests use a scripted one.

#include <string>
#include <vector>

#include "platform/mouse_driver.h"

namespace gridly {

struct InputEvent {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  std::string key;  ///< for Key: one character, or NUL + scan code
  MouseReport mouse;
};

class InputSource {
 public:
  virtual ~InputSource() = default;

  /// Waits at most `timeoutMs` for input (0: does not wait; negative: no limit) and returns
  /// what arrived, possibly nothing.
  virtual std::vector<InputEvent> read(int timeoutMs) = 0;
};

}  // namespace gridly
