/*
 * Passes keys, waits and the bell to the platform objects, running the render callback before each
 * wait or showing.
 */
#include "viewer/viewer_io.h"

#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace gridly {

// Must not call `render`: Viewer's callback uses members constructed after its `io_`.
ViewerIo::ViewerIo(TextScreen& screen, Keyboard& keyboard, MouseDriver& mouse, Clock& clock,
                   const int& mouseButtons, std::function<void()> render)
    : screen_(screen),
      keyboard_(keyboard),
      mouse_(mouse),
      clock_(clock),
      mouseButtons_(mouseButtons),
      render_(std::move(render)) {}

std::string ViewerIo::readKey() {
  return keyboard_.readKey();
}

void ViewerIo::waitForInput(int timeoutMs) {
  // Viewer's callback may adopt a new window size here, so a layout taken earlier can be stale.
  render_();
  keyboard_.waitForInput(timeoutMs);
}

void ViewerIo::showNow() {
  render_();
  keyboard_.present();
}

void ViewerIo::renderNow() {
  render_();
}

void ViewerIo::beep() {
  screen_.beep();
}

}  // namespace gridly
