#include "platform/keyboard.h"

#include "platform/input_source.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"

namespace gridly {

void Keyboard::take(int timeoutMs) {
  for (InputEvent& event : source_.read(timeoutMs)) {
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

}  // namespace gridly
