#pragma once
// ScriptedInput: input that a test writes in advance: keys, mouse reports and pauses.
// When the script is used up it keeps answering Esc, so a loop that waits for a key always
// ends; after very many of those the test is aborted as hung.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/input_source.h"

namespace gridly {

class FakeClock;

class ScriptedInput final : public InputSource {
 public:
  /// `clock` (optional) is advanced by pauses and by waits on an empty script.
  explicit ScriptedInput(FakeClock* clock = nullptr) : clock_(clock) {}

  /// A key: one character, or NUL + scan code (see extendedKey()).
  ScriptedInput& key(std::string keyText);
  /// Each character of the text as a key.
  ScriptedInput& type(std::string_view text);
  /// An extended key by its KeyCode (-72 for Up).
  ScriptedInput& keyCode(int code);
  /// A left (or right) press and release at a screen cell.
  ScriptedInput& click(int row, int col, bool right = false);
  /// The pointer moved to a cell.
  ScriptedInput& move(int row, int col);
  ScriptedInput& mouse(const MouseReport& report);
  /// Nothing arrives for this long; waits pass it by advancing the clock.
  ScriptedInput& pause(double seconds);
  /// Something happens to the terminal meanwhile (a test resizes the display): `change`
  /// runs when the program reads this far, and that read gives nothing, as a read that a
  /// resize ends.
  ScriptedInput& meanwhile(std::function<void()> change);

  std::vector<InputEvent> read(int timeoutMs) override;
  /// The steps the test added since the program last read, up to a pause: they came while
  /// the program read nothing (a test adds them from a fake device, in the middle of a
  /// printout). The rest of the script is typed as the program asks for it, so it has not
  /// come yet, and a test can still tell from exhausted() that a key was read.
  std::vector<InputEvent> readArrived() override;

  bool exhausted() const { return steps_.empty(); }
  /// How many Esc keys were given after the script ran out.
  int fallbacks() const { return fallbacks_; }

 private:
  struct Step {
    InputEvent event;
    double pauseSeconds = 0;       ///< > 0: a pause, not an event
    std::function<void()> change;  ///< set: a change to the terminal, not an event
  };
  std::deque<Step> steps_;
  FakeClock* clock_;
  int fallbacks_ = 0;
  size_t fresh_ = 0;  ///< steps added since the last read (see readArrived)
};

}  // namespace gridly
