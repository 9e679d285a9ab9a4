#include "platform/terminal_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/text_screen.h"

namespace gridly {
namespace {

constexpr const char* kMouseOn = "\033[?1000h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1000l";

// As many rows as the tallest screen has, so that the cursor reaches the bottom row below a
// screen that took its window's whole height.
constexpr int kRowStarts = TextScreen::kMaxLines;

// The terminal as the session left it, for the signal handlers. Signal handlers get no
// argument to find the session by, and every end of the process must give the terminal
// back, so this one record is process-wide. Its fields are set before the handlers are
// installed; afterwards only the two flags change. The handlers use async-signal-safe calls
// only (write, tcsetattr, raise).
struct HeldTerminal {
  volatile sig_atomic_t held = 0;       // a session has the terminal
  volatile sig_atomic_t suspended = 0;  // ... but has lent it to a shell
  int inFd = -1;
  int outFd = -1;
  bool isTerminal = false;
  termios saved{};
  termios raw{};
  char reset[256] = {};
  size_t resetLength = 0;
  char resume[64] = {};
  size_t resumeLength = 0;
  // The cursor address of the first column of each row, so that a signal end can leave the
  // cursor under the picture whatever size the terminal has by then.
  char rowStart[kRowStarts][16] = {};
  size_t rowStartLength[kRowStarts] = {};
  int wakeWrite = -1;
  bool atexitDone = false;
};
HeldTerminal gHeld;

// Signals whose default action ends the process, and the faults of a crash. Keys send none
// of them in raw mode; they come from kill, a hang-up or the program itself.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGPIPE, SIGALRM, SIGXCPU, SIGSEGV, SIGBUS,  SIGFPE,
                                  SIGILL,  SIGABRT, SIGTRAP, SIGSYS};

void writeRaw(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

// Async-signal-safe: puts the cursor on the terminal's bottom row, where a normal end leaves
// it, so that the shell's prompt follows the last picture instead of overwriting it.
void moveToBottomRow() {
  winsize ws{};
  if (ioctl(gHeld.outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return;
  const int row = std::min<int>(ws.ws_row, kRowStarts) - 1;
  writeRaw(gHeld.outFd, gHeld.rowStart[row], gHeld.rowStartLength[row]);
}

// Async-signal-safe: gives the terminal its modes back. `lineEnd`: the program is ending
// without its own last words, so the cursor goes below the picture.
void releaseTerminal(bool lineEnd) {
  const int savedErrno = errno;
  if (gHeld.held && !gHeld.suspended) {
    if (lineEnd && gHeld.isTerminal) moveToBottomRow();
    writeRaw(gHeld.outFd, gHeld.reset, gHeld.resetLength);
    if (lineEnd) writeRaw(gHeld.outFd, "\r\n", 2);
    if (gHeld.isTerminal) tcsetattr(gHeld.inFd, TCSAFLUSH, &gHeld.saved);
  }
  errno = savedErrno;
}

// Async-signal-safe: takes it again (after a stop).
void retakeTerminal() {
  const int savedErrno = errno;
  if (gHeld.held && !gHeld.suspended) {
    if (gHeld.isTerminal) tcsetattr(gHeld.inFd, TCSANOW, &gHeld.raw);
    writeRaw(gHeld.outFd, gHeld.resume, gHeld.resumeLength);
  }
  errno = savedErrno;
}

void wake(char why) {
  const int savedErrno = errno;
  if (gHeld.wakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = write(gHeld.wakeWrite, &why, 1);
  }
  errno = savedErrno;
}

void onEndingSignal(int sig) {
  releaseTerminal(true);
  gHeld.held = 0;
  // The handler was reset to the default on entry. The signal raised here waits until the
  // handler returns and then ends the process as it would have without us (a fault that
  // recurs on return does the same), core dump included.
  raise(sig);
}

void onStop(int) {
  // The shell says the job stopped and shows its prompt: below the picture, as after an
  // ending signal, not over its top rows where the text cursor may stand.
  releaseTerminal(true);
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued.
  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  retakeTerminal();
  wake('C');
}

void onContinue(int) {
  retakeTerminal();
  wake('C');
}

void onResize(int) {
  wake('W');
}

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends
// the process. Caught, the write fails with EFBIG instead, and the copy reports it like a
// full disk. A handler rather than SIG_IGN, so that programs started from here (the shell,
// the print spooler) get the default back when they are executed.
void onFileTooLarge(int) {}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

void restoreAtExit() {
  releaseTerminal(false);
}

void copyInto(char* buffer, size_t capacity, size_t& length, const std::string& bytes) {
  length = std::min(bytes.size(), capacity);
  std::memcpy(buffer, bytes.data(), length);
}

}  // namespace

TerminalSession::TerminalSession(int inFd, int outFd, const TerminalCaps& caps, bool mouse)
    : inFd_(inFd), outFd_(outFd), cursorAddress_(caps.cursorAddress) {
  if (mouse) {
    resumeBytes_ = kMouseOn;
    resetBytes_ = kMouseOff;
  }
  // The text cursor is always shown, as the PC's is; something run meanwhile may have
  // hidden it.
  resumeBytes_ += caps.cursorNormal;
  resetBytes_ += caps.exitAttributes;
  resetBytes_ += caps.cursorNormal;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
  }
}

TerminalSession::~TerminalSession() {
  restore();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

bool TerminalSession::start(std::string& message) {
  if (started_) return true;
  if (gHeld.held) {
    message = "The terminal is already in use by the program";
    return false;
  }
  if (wakeRead_ < 0) {
    message = "Cannot watch the terminal for resizes";
    return false;
  }
  gHeld.wakeWrite = wakeWrite_;
  gHeld.inFd = inFd_;
  gHeld.outFd = outFd_;
  copyInto(gHeld.reset, sizeof gHeld.reset, gHeld.resetLength, resetBytes_);
  copyInto(gHeld.resume, sizeof gHeld.resume, gHeld.resumeLength, resumeBytes_);
  for (int row = 0; row < kRowStarts; ++row) {
    std::string address = cursorAddress_.empty() ? "" : expandCap(cursorAddress_, row, 0);
    if (address.size() > sizeof gHeld.rowStart[row]) address.clear();  // never a cut sequence
    copyInto(gHeld.rowStart[row], sizeof gHeld.rowStart[row], gHeld.rowStartLength[row], address);
  }
  isTerminal_ = tcgetattr(inFd_, &gHeld.saved) == 0;
  gHeld.isTerminal = isTerminal_;
  if (isTerminal_) {
    termios raw = gHeld.saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gHeld.raw = raw;
  }
  gHeld.suspended = 0;
  gHeld.held = 1;
  for (int sig : kEndingSignals) install(sig, onEndingSignal, SA_RESETHAND);
  install(SIGTSTP, onStop, 0);
  install(SIGCONT, onContinue, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGXFSZ, onFileTooLarge, 0);
  if (!gHeld.atexitDone) {
    // A path that calls exit() without unwinding still gives the terminal back.
    std::atexit(restoreAtExit);
    gHeld.atexitDone = true;
  }
  started_ = true;
  retakeTerminal();
  return true;
}

void TerminalSession::restore() {
  if (!started_) return;
  releaseTerminal(false);
  gHeld.held = 0;
  for (int sig : kEndingSignals) signal(sig, SIG_DFL);
  signal(SIGTSTP, SIG_DFL);
  signal(SIGCONT, SIG_DFL);
  signal(SIGWINCH, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  gHeld.wakeWrite = -1;
  started_ = false;
}

void TerminalSession::suspend() {
  if (!started_ || gHeld.suspended) return;
  releaseTerminal(false);
  gHeld.suspended = 1;
}

void TerminalSession::resume() {
  if (!started_ || !gHeld.suspended) return;
  gHeld.suspended = 0;
  retakeTerminal();
}

int detectMouseButtons(const TerminalCaps& caps, const char* noMouse) {
  if (noMouse != nullptr) return 0;
  return caps.mouse ? 2 : 0;
}

TerminalSize terminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    return {ws.ws_row, ws.ws_col};
  }
  TerminalSize size;
  const char* lines = std::getenv("LINES");
  const char* columns = std::getenv("COLUMNS");
  if (lines != nullptr && std::atoi(lines) > 0) size.rows = std::atoi(lines);
  if (columns != nullptr && std::atoi(columns) > 0) size.columns = std::atoi(columns);
  return size;
}

bool localeIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

}  // namespace gridly
