#pragma once
// TerminalInput: keys and mouse reports from the terminal. It waits in poll() for the
// terminal's bytes (never spinning), decodes them, and settles a sequence left incomplete
// once no byte has followed it for a short pause: that is how a lone ESC becomes the Esc
// key. The session's wake-up descriptor ends a wait early when the terminal needs a
// repaint, so the program presents its screen again at once.

#include <chrono>
#include <functional>

#include "platform/input_source.h"
#include "platform/key_decoder.h"

namespace gridly {

class TerminalInput final : public InputSource {
 public:
  /// Reads `inFd`. `wakeFd` (-1: none) is drained when readable and `onWake` called; the
  /// wait then returns, possibly with nothing. `escapeDelayMs`: how long an incomplete
  /// sequence waits for its next byte.
  TerminalInput(int inFd, int wakeFd, std::function<void()> onWake, int escapeDelayMs = 40);

  /// When the terminal is gone (end of input, or an error reading it), every read answers
  /// Esc at once, so each of the program's waits ends and the program ends in order.
  std::vector<InputEvent> read(int timeoutMs) override;

  /// What the terminal holds now, and what is pending in the decoder, settled at once.
  /// Nothing once the terminal is gone (the next read() answers Esc).
  std::vector<InputEvent> readArrived() override;

  /// The terminal is gone: no key will come again.
  bool closed() const { return closed_; }

 private:
  using Clock = std::chrono::steady_clock;

  std::vector<InputEvent> settleIfDue(Clock::time_point now);
  /// Reads what is there; false at the end of the input.
  bool readAvailable();
  void drainWake();

  int inFd_;
  int wakeFd_;
  std::function<void()> onWake_;
  std::chrono::milliseconds escapeDelay_;
  KeyDecoder decoder_;
  Clock::time_point lastByte_{};  ///< when the bytes now pending arrived
  bool closed_ = false;
};

}  // namespace gridly
