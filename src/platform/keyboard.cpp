#include "platform/keyboard.h"

#include "platform/input_source.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"

namespace gridly {

void Keyboard::take(int timeoutMs) {
  accept(source_.read(timeoutMs));
}

void Keyboard::accept(std::vector<InputEvent> events) {
  for (InputEvent& event : events) {
    if (event.kind == InputEvent::Kind::Mouse) {
      mouse_.report(event.mouse);
    } else if (!event.key.empty()) {
      keys_.push_back(std::move(event.key));
    }
  }
}

std::string Keyboard::readKey() {
  if (keys_.empty()) take(0);
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Keyboard::present() {
  int row = 0;
  int col = 0;
  mouse_.shownPointerCell(row, col);
  screen_.present(row, col);
}

void Keyboard::waitForInput(int timeoutMs) {
  if (!keys_.empty()) return;
  present();
  take(timeoutMs);
}

void Keyboard::beginBusy() {
  busy_ = true;
  accept(source_.readArrived());
}

void Keyboard::endBusy() {
  if (!busy_) return;
  busy_ = false;
  for (InputEvent& event : source_.readArrived()) {
    if (event.kind != InputEvent::Kind::Mouse) continue;
    // The pointer is drawn where the mouse is; only the press counts for nothing.
    event.mouse.action = MouseReport::Action::Motion;
    mouse_.report(event.mouse);
  }
}

}  // namespace gridly
