#include "platform/host_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace gridly {

namespace {

// Where the keys come from: standard input when it is a terminal; otherwise (its input
// redirected from a file or a pipe) the controlling terminal, as a pager reads its keys;
// standard input again when there is none, whose end then reads as Esc.
int openKeyboardTty() {
  if (isatty(STDIN_FILENO)) return -1;
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0 && !isatty(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

HostPlatform::OwnedFd::~OwnedFd() {
  if (fd >= 0) ::close(fd);
}

HostPlatform::HostPlatform(TerminalCaps caps, std::string warning, int mouseButtons, bool utf8,
                           bool plainText, int keyboardFd)
    : keyboardTty_(keyboardFd),
      inFd_(keyboardFd >= 0 ? keyboardFd : STDIN_FILENO),
      warning_(std::move(warning)),
      mouseButtons_(mouseButtons),
      plainText_(plainText),
      standardOutput_(STDOUT_FILENO),
      standardError_(STDERR_FILENO),
      // A plain-text run can still have a terminal on standard output (an export typed at
      // the prompt), which a workbook's bytes must not be sent to.
      streams_(standardOutput_, standardError_, !plainText || isatty(STDOUT_FILENO) != 0, utf8),
      output_(STDOUT_FILENO),
      session_(inFd_, STDOUT_FILENO, caps, mouseButtons > 0),
      display_(
          std::move(caps), output_, [] { return terminalSize(STDOUT_FILENO); }, utf8),
      plainDisplay_(streams_),
      screen_(plainText ? static_cast<Display&>(plainDisplay_) : display_),
      input_(inFd_, session_.wakeFd(), [this] { display_.invalidate(); }),
      mouse_(mouseButtons),
      keyboard_(plainText ? static_cast<InputSource&>(noInput_) : input_, mouse_, screen_),
      shell_(session_, display_, screen_) {
  screen_.drawPointerOf(&mouse_);
}

std::unique_ptr<HostPlatform> HostPlatform::start(std::string& message, bool plainText) {
  const bool utf8 = localeIsUtf8();
  if (plainText || !isatty(STDOUT_FILENO)) {
    // No terminal is driven: its description does not matter, and nobody needs a word
    // about an unknown one.
    return std::unique_ptr<HostPlatform>(
        new HostPlatform(ansiTerminalCaps(), std::string(), 0, utf8, true, -1));
  }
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
  std::unique_ptr<HostPlatform> platform(new HostPlatform(std::move(*caps), std::move(warning),
                                                          buttons, utf8, false, openKeyboardTty()));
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
  if (plainText_) return;  // nothing was taken over, nothing is shown
  screen_.present();
  display_.finish();
  session_.restore();
}

}  // namespace gridly
