#include "platform/host_platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace gridly {

HostPlatform::HostPlatform(TerminalCaps caps, std::string warning, int mouseButtons, bool utf8)
    : warning_(std::move(warning)),
      mouseButtons_(mouseButtons),
      output_(STDOUT_FILENO),
      session_(STDIN_FILENO, STDOUT_FILENO, caps, mouseButtons > 0),
      display_(
          std::move(caps), output_, [] { return terminalSize(STDOUT_FILENO); }, utf8),
      screen_(display_),
      input_(STDIN_FILENO, session_.wakeFd(), [this] { display_.invalidate(); }),
      mouse_(mouseButtons),
      keyboard_(input_, mouse_, screen_),
      shell_(session_, display_, screen_) {
  screen_.drawPointerOf(&mouse_);
}

std::unique_ptr<HostPlatform> HostPlatform::start(std::string& message) {
  const char* term = std::getenv("TERM");
  std::string warning;
  std::optional<TerminalCaps> caps = loadTerminalCaps(term != nullptr ? term : "", warning);
  if (!caps) {
    caps = ansiTerminalCaps();
    warning += "; falling back to the built-in ANSI description (8 colours, no mouse)";
    // Said now, before the first picture and while the terminal still has its own modes: if
    // the terminal does not understand the sequences, the user sees why at once.
    std::fprintf(stderr, "gridly: %s\n", warning.c_str());
  } else {
    warning.clear();
  }
  const int buttons = detectMouseButtons(*caps, std::getenv("GRIDLY_NOMOUSE"));
  std::unique_ptr<HostPlatform> platform(
      new HostPlatform(std::move(*caps), std::move(warning), buttons, localeIsUtf8()));
  if (!platform->session_.start(message)) {
    platform->finished_ = true;  // the terminal was never ours: leave it alone
    return nullptr;
  }
  return platform;
}

HostPlatform::~HostPlatform() {
  finish();
}

void HostPlatform::finish() {
  if (finished_) return;
  finished_ = true;
  screen_.present();
  display_.finish();
  session_.restore();
}

}  // namespace gridly
