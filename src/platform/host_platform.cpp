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

HostPlatform::HostPlatform(Setup setup)
    : keyboardTty_(setup.keyboardFd),
      inFd_(setup.keyboardFd >= 0 ? setup.keyboardFd : STDIN_FILENO),
      warning_(std::move(setup.warning)),
      mouseButtons_(setup.mouseButtons),
      plainText_(setup.mode == PlatformMode::PlainText),
      standardOutput_(STDOUT_FILENO),
      standardError_(STDERR_FILENO),
      // A plain-text run can still have a terminal on standard output (an export typed at
      // the prompt), which a workbook's bytes must not be sent to.
      streams_(standardOutput_, standardError_, !plainText_ || isatty(STDOUT_FILENO) != 0,
               setup.utf8),
      output_(STDOUT_FILENO),
      session_(inFd_, STDOUT_FILENO, setup.caps, mouseButtons_ > 0),
      display_(
          std::move(setup.caps), output_, [] { return terminalSize(STDOUT_FILENO); }, setup.utf8),
      plainDisplay_(streams_),
      screen_(plainText_ ? static_cast<Display&>(plainDisplay_) : display_),
      input_(inFd_, session_.wakeFd(), [this] { display_.invalidate(); }),
      mouse_(mouseButtons_),
      keyboard_(plainText_ ? static_cast<InputSource&>(noInput_) : input_, mouse_, screen_),
      shell_(session_, display_, screen_) {
  screen_.drawPointerOf(&mouse_);
}

std::unique_ptr<HostPlatform> HostPlatform::start(std::string& message, PlatformMode mode) {
  const bool utf8 = localeIsUtf8();
  if (mode == PlatformMode::PlainText || !isatty(STDOUT_FILENO)) {
    // No terminal is driven: its description does not matter, and nobody needs a word
    // about an unknown one.
    return std::unique_ptr<HostPlatform>(new HostPlatform(Setup{.caps = ansiTerminalCaps(),
                                                                .warning = {},
                                                                .mouseButtons = 0,
                                                                .utf8 = utf8,
                                                                .mode = PlatformMode::PlainText,
                                                                .keyboardFd = -1}));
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
  std::unique_ptr<HostPlatform> platform(new HostPlatform(Setup{.caps = std::move(*caps),
                                                                .warning = std::move(warning),
                                                                .mouseButtons = buttons,
                                                                .utf8 = utf8,
                                                                .mode = PlatformMode::Terminal,
                                                                .keyboardFd = openKeyboardTty()}));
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
