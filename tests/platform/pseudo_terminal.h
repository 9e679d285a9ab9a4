#pragma once
// PseudoTerminal: a pty pair for tests that need a real terminal device without touching
// the one the tests run in. The test plays the terminal on the master side.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace gridly {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name != nullptr) slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  /// What the program side sent, waiting up to `ms` for the first byte and then taking
  /// whatever follows at once.
  std::string output(int ms = 2000) {
    std::string out;
    pollfd ready{master_, POLLIN, 0};
    int wait = ms;
    while (poll(&ready, 1, wait) > 0 && (ready.revents & POLLIN)) {
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
      wait = 50;
    }
    return out;
  }

  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  bool echoes() const { return (modes().c_lflag & ECHO) != 0; }
  bool lineMode() const { return (modes().c_lflag & ICANON) != 0; }
  bool keySignals() const { return (modes().c_lflag & ISIG) != 0; }

  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace gridly
