#include "platform/terminal_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/pseudo_terminal.h"

namespace gridly {
namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h\x1b[?12l\x1b[?25h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

TerminalCaps xterm() {
  std::string message;
  return loadTerminalCaps("xterm-256color", message).value_or(ansiTerminalCaps());
}

TEST(TerminalSessionTest, RawModeAndMouseReportingUntilRestored) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  ASSERT_TRUE(pty.echoes());
  {
    TerminalSession session(pty.slave(), pty.slave(), xterm(), true);
    std::string message;
    ASSERT_TRUE(session.start(message)) << message;
    EXPECT_TRUE(session.isTerminal());
    EXPECT_FALSE(pty.echoes());
    EXPECT_FALSE(pty.lineMode());
    EXPECT_FALSE(pty.keySignals());  // Ctrl-C reaches the program as a key
    EXPECT_EQ(pty.output(), kMouseOn);

    session.suspend();
    EXPECT_TRUE(pty.echoes());
    EXPECT_TRUE(pty.lineMode());
    EXPECT_EQ(pty.output(), std::string(kMouseOff) + "\x1b(B\x1b[m\x1b[?12l\x1b[?25h");
    session.resume();
    EXPECT_FALSE(pty.echoes());
    EXPECT_EQ(pty.output(), kMouseOn);
  }  // the destructor gives the terminal back
  EXPECT_TRUE(pty.echoes());
  EXPECT_TRUE(pty.lineMode());
  EXPECT_TRUE(pty.keySignals());
  EXPECT_EQ(pty.output(), std::string(kMouseOff) + "\x1b(B\x1b[m\x1b[?12l\x1b[?25h");
}

TEST(TerminalSessionTest, WithoutAMouseNoReportingIsTouched) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), xterm(), false);
  std::string message;
  ASSERT_TRUE(session.start(message));
  EXPECT_EQ(pty.output(), "\x1b[?12l\x1b[?25h");
  session.restore();
  session.restore();
  EXPECT_EQ(pty.output(), "\x1b(B\x1b[m\x1b[?12l\x1b[?25h");
  EXPECT_TRUE(pty.echoes());
}

TEST(TerminalSessionTest, OnlyOneSessionHoldsTheTerminal) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession first(pty.slave(), pty.slave(), xterm(), false);
  TerminalSession second(pty.slave(), pty.slave(), xterm(), false);
  std::string message;
  ASSERT_TRUE(first.start(message));
  EXPECT_FALSE(second.start(message));
  EXPECT_EQ(message, "The terminal is already in use by the program");
}

TEST(TerminalSessionTest, APipeIsNoTerminalButWorks) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalSession session(fds[0], fds[1], xterm(), false);
    std::string message;
    ASSERT_TRUE(session.start(message));
    EXPECT_FALSE(session.isTerminal());
  }
  close(fds[0]);
  close(fds[1]);
}

TEST(TerminalSessionTest, AResizeWakesTheInputWait) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  TerminalSession session(pty.slave(), pty.slave(), xterm(), false);
  std::string message;
  ASSERT_TRUE(session.start(message));
  pollfd wake{session.wakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 0), 0);
  raise(SIGWINCH);
  EXPECT_EQ(poll(&wake, 1, 5000), 1);
  pty.resize(30, 100);
  EXPECT_EQ(terminalSize(pty.slave()), (TerminalSize{30, 100}));
}

// Runs `end` in a child process that holds a session on the pty, and returns how the
// child ended.
int endInChild(PseudoTerminal& pty, void (*end)()) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    TerminalSession session(pty.slave(), pty.slave(), xterm(), true);
    std::string message;
    if (!session.start(message)) _exit(99);
    end();
    _exit(98);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

struct EndCase {
  const char* what;
  void (*end)();
  int signal;    ///< the signal the process ended by, or 0
  int exitCode;  ///< otherwise its exit code
};

TEST(TerminalSessionTest, EveryEndGivesTheModesBack) {
  const EndCase cases[] = {
      {"SIGTERM", [] { raise(SIGTERM); }, SIGTERM, 0},
      {"SIGHUP", [] { raise(SIGHUP); }, SIGHUP, 0},
      {"SIGINT from kill", [] { kill(getpid(), SIGINT); }, SIGINT, 0},
      {"a crash", [] { raise(SIGSEGV); }, SIGSEGV, 0},
      {"abort", [] { std::abort(); }, SIGABRT, 0},
      {"exit without unwinding", [] { std::exit(3); }, 0, 3},
  };
  for (const EndCase& c : cases) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const int status = endInChild(pty, c.end);
    SCOPED_TRACE(c.what);
    if (c.signal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
    EXPECT_TRUE(pty.echoes());
    EXPECT_TRUE(pty.lineMode());
    const std::string sent = pty.output();
    EXPECT_NE(sent.find(kMouseOff), std::string::npos) << sent;
    EXPECT_NE(sent.find("\x1b[?25h"), std::string::npos) << sent;
  }
}

// The child writes past a file-size limit of 100 bytes while holding the terminal: 0 when the
// write came back short and then failed with EFBIG, another code when it misbehaved.
int writePastTheFileSizeLimit(PseudoTerminal& pty) {
  char path[] = "/tmp/gridly-fsize-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  unlink(path);
  const pid_t child = fork();
  if (child == 0) {
    TerminalSession session(pty.slave(), pty.slave(), xterm(), false);
    std::string message;
    if (!session.start(message)) _exit(99);
    rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string bytes(300, 'x');
    if (write(fd, bytes.data(), bytes.size()) != 100) _exit(2);
    if (write(fd, bytes.data(), bytes.size()) != -1 || errno != EFBIG) _exit(3);
    _exit(0);
  }
  close(fd);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(TerminalSessionTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  const int status = writePastTheFileSizeLimit(pty);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalSessionTest, AnEndingSignalLeavesTheCursorBelowThePicture) {
  // On the bottom row of the terminal as it is at the end, not as it was at the start; also
  // below a picture as tall as a large window.
  const struct {
    int rows, cols;
    const char* bottom;
  } sizes[] = {{30, 100, "\x1b[30;1H"}, {300, 400, "\x1b[300;1H"}};
  for (const auto& size : sizes) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    pty.resize(size.rows, size.cols);
    const int status = endInChild(pty, [] { raise(SIGTERM); });
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string sent = pty.output();
    const size_t at = sent.rfind(size.bottom);
    ASSERT_NE(at, std::string::npos) << sent;
    EXPECT_EQ(sent.substr(at),
              size.bottom + std::string(kMouseOff) + "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\r\n");
  }
}

TEST(TerminalSessionTest, AStopLeavesTheCursorBelowThePictureAndContinuingTakesItBack) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  pty.resize(30, 100);
  const pid_t child = fork();
  if (child == 0) {
    // A group of its own, whose parent is in the same session: the stop is not discarded
    // as it would be in an orphaned group.
    setpgid(0, 0);
    TerminalSession session(pty.slave(), pty.slave(), xterm(), true);
    std::string message;
    if (!session.start(message)) _exit(99);
    raise(SIGTSTP);
    _exit(0);  // continued
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  const std::string stopped = pty.output();
  const std::string bottom = expandCap(xterm().cursorAddress, 29, 0);
  const size_t at = stopped.rfind(bottom);
  ASSERT_NE(at, std::string::npos) << stopped;
  EXPECT_EQ(stopped.substr(at), bottom + kMouseOff + "\x1b(B\x1b[m\x1b[?12l\x1b[?25h\r\n");
  EXPECT_TRUE(pty.echoes());  // the shell gets its terminal as it left it

  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pty.output().substr(0, std::string(kMouseOn).size()), kMouseOn);
}

TEST(TerminalSessionTest, MouseDetection) {
  TerminalCaps withMouse = xterm();
  TerminalCaps without = withMouse;
  without.mouse = false;
  EXPECT_EQ(detectMouseButtons(withMouse, nullptr), 2);
  EXPECT_EQ(detectMouseButtons(withMouse, ""), 0);
  EXPECT_EQ(detectMouseButtons(withMouse, "1"), 0);
  EXPECT_EQ(detectMouseButtons(without, nullptr), 0);
}

}  // namespace
}  // namespace gridly
