#include "support/scripted_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/key_code.h"
#include "support/fake_clock.h"

namespace gridly {

namespace {
constexpr int kHungAfter = 100000;
}

ScriptedInput& ScriptedInput::key(std::string keyText) {
  Step step;
  step.event.kind = InputEvent::Kind::Key;
  step.event.key = std::move(keyText);
  steps_.push_back(std::move(step));
  ++fresh_;
  return *this;
}

ScriptedInput& ScriptedInput::type(std::string_view text) {
  for (char ch : text) key(std::string(1, ch));
  return *this;
}

ScriptedInput& ScriptedInput::keyCode(int code) {
  return code < 0 ? key(extendedKey(static_cast<uint8_t>(-code)))
                  : key(std::string(1, static_cast<char>(code)));
}

ScriptedInput& ScriptedInput::mouse(const MouseReport& report) {
  Step step;
  step.event.kind = InputEvent::Kind::Mouse;
  step.event.mouse = report;
  steps_.push_back(std::move(step));
  ++fresh_;
  return *this;
}

ScriptedInput& ScriptedInput::click(int row, int col, bool right) {
  const auto button = right ? MouseReport::Button::Right : MouseReport::Button::Left;
  mouse({MouseReport::Action::Press, button, row, col});
  return mouse({MouseReport::Action::Release, button, row, col});
}

ScriptedInput& ScriptedInput::move(int row, int col) {
  return mouse({MouseReport::Action::Motion, MouseReport::Button::None, row, col});
}

ScriptedInput& ScriptedInput::pause(double seconds) {
  Step step;
  step.pauseSeconds = seconds;
  steps_.push_back(std::move(step));
  ++fresh_;
  return *this;
}

ScriptedInput& ScriptedInput::meanwhile(std::function<void()> change) {
  Step step;
  step.change = std::move(change);
  steps_.push_back(std::move(step));
  ++fresh_;
  return *this;
}

std::vector<InputEvent> ScriptedInput::read(int timeoutMs) {
  fresh_ = 0;
  if (steps_.empty()) {
    if (timeoutMs == 0) return {};
    if (++fallbacks_ > kHungAfter) {
      std::fprintf(stderr, "ScriptedInput: the script is used up and the program still waits\n");
      std::abort();
    }
    return {makeKeyEvent("\x1B")};
  }
  Step& step = steps_.front();
  if (step.change) {
    const std::function<void()> change = std::move(step.change);
    steps_.pop_front();
    change();
    return {};
  }
  if (step.pauseSeconds > 0) {
    if (timeoutMs == 0) return {};
    const double waited =
        timeoutMs < 0 ? step.pauseSeconds : std::min(step.pauseSeconds, timeoutMs / 1000.0);
    if (clock_ != nullptr) clock_->advance(waited);
    step.pauseSeconds -= waited;
    if (step.pauseSeconds <= 1e-9) steps_.pop_front();
    return {};
  }
  InputEvent event = std::move(step.event);
  steps_.pop_front();
  return {event};
}

std::vector<InputEvent> ScriptedInput::readArrived() {
  std::vector<InputEvent> events;
  // The fresh steps are the last fresh_ of the script; they have come only once nothing older
  // is left before them.
  while (!steps_.empty() && steps_.size() <= fresh_ && steps_.front().pauseSeconds <= 0 &&
         !steps_.front().change) {
    events.push_back(std::move(steps_.front().event));
    steps_.pop_front();
    --fresh_;
  }
  fresh_ = 0;
  return events;
}

}  // namespace gridly
